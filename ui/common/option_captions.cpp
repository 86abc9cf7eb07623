/*
 * Gives each option that changes a price its caption, in two wordings. OptionCaption and
 * StepCaption use the texts as they stand; DocumentCaption and DocumentStepCaption derive the
 * document's wording from them. The step variants ask RuleOf whether the option is a list, and
 * only then add its setting, so a setting of 3 ends the caption with «: 3».
 */
#include "option_captions.h"

#include "texts.h"

namespace {

QString withSetting(const QString &caption, int setting)
{
    return caption + QStringLiteral(": ") + QString::number(setting);
}

} // namespace

QString OptionCaption(EstimateOption option)
{
    switch (option) {
    case EstimateOption::Impulse:
        return Texts::Impulse;
    case EstimateOption::ManualDetectors:
        return Texts::ManualDetectors;
    case EstimateOption::LinearDetectors:
        return Texts::LinearDetectors;
    case EstimateOption::WarningType:
        return Texts::WarningType;
    case EstimateOption::EvacuationZones:
        return Texts::EvacuationZones;
    case EstimateOption::NoEvacuationProject:
        return Texts::NoEvacuationProject;
    case EstimateOption::ProtectionLines:
        return Texts::ProtectionLines;
    }
    // An option without a case gets an empty caption, which the step captions pass on unnoticed,
    // so a new EstimateOption needs its case here.
    return {};
}

QString SettingCaption(EstimateOption option, int setting)
{
    return withSetting(OptionCaption(option), setting);
}

QString StepCaption(const AppliedFactor &applied)
{
    return RuleOf(applied.option).isList() ? SettingCaption(applied.option, applied.setting)
                                           : OptionCaption(applied.option);
}

QString DocumentCaption(EstimateOption option)
{
    const QString caption =
        option == EstimateOption::ManualDetectors ? Texts::ManualDetectorsSpelled : OptionCaption(option);
    // simplified() trims the ends and turns each run of spaces or line breaks into one space, so
    // the document gets the caption on one line.
    return caption.simplified();
}

QString DocumentStepCaption(const AppliedFactor &applied)
{
    const QString caption = DocumentCaption(applied.option);
    return RuleOf(applied.option).isList() ? withSetting(caption, applied.setting) : caption;
}
