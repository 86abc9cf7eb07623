/*
 * Turns estimate options into display text: the bare caption, the caption with a setting, or
 * whichever of the two suits an applied factor.
 */
#include "option_captions.h"

#include "texts.h"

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
    // Reached only by a value outside the cases above; SettingCaption would then give just ": 2"
    // for setting 2.
    return {};
}

QString SettingCaption(EstimateOption option, int setting)
{
    return OptionCaption(option) + QStringLiteral(": ") + QString::number(setting);
}

QString StepCaption(const AppliedFactor &applied)
{
    // A list option with setting 3 reads as its caption followed by ": 3"; other options show the
    // caption alone.
    return RuleOf(applied.option).isList() ? SettingCaption(applied.option, applied.setting)
                                           : OptionCaption(applied.option);
}
