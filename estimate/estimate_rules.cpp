#include "estimate_rules.h"

#include "kind_inputs.h"
#include "numeric_text.h"

#include <cmath>

namespace {

// Each of the kind's options in force scales the price, in the order of EstimateOptions.
double withOptions(double price, EstimateKind kind, const EstimateInput &input, const QLocale &locale,
                   EstimateSteps &steps)
{
    for (const OptionRule &rule : EstimateOptions) {
        if (rule.kind != kind)
            continue;
        int setting = 0;
        double factor = 1.0;
        if (rule.isList()) {
            setting = rule.settingOf(TextToDouble(input.*rule.setting, locale));
            factor = rule.factorOfSetting(setting);
        } else if (input.*rule.flag) {
            factor = rule.factor;
        }
        if (factor != 1.0) {
            price = price * factor;
            steps.factors.append({rule.option, setting, factor, price});
        }
    }
    return price;
}

double areaUsed(EstimateKind kind, const EstimateSteps &steps)
{
    // AUPS prices the protected area together with platforms, raised floors and false ceilings.
    return kind == EstimateKind::AUPS ? steps.platformsArea + steps.protectedArea : steps.protectedArea;
}

// The steps of an estimate, or the first field that is not a number.
std::optional<InputField> makeSteps(EstimateKind kind, const EstimateInput &input, const QLocale &locale,
                                    EstimateSteps &steps)
{
    // Each text is parsed once: the check and the value come from one call.
    const std::optional<double> area = ParseNumber(input.areaText, locale);
    if (!area)
        return InputField::Area;
    std::optional<double> platforms;
    if (kind == EstimateKind::AUPS) {
        platforms = ParseNumber(input.platformsText, locale);
        if (!platforms)
            return InputField::Platforms;
    }
    std::optional<qint16> modes;
    if (kind == EstimateKind::OS) {
        modes = TextToInt16(input.modesCountText, locale);
        if (!modes)
            return InputField::ModesCount;
    }
    // 0 is the coefficient before one is loaded: it prices everything at
    // zero, as the window warns. Any other unusable one gives no price.
    if (input.kInf != 0.0 && !IsUsableCoefficient(input.kInf))
        return InputField::Coefficient;

    steps.kind = kind;
    steps.protectedArea = *area;
    steps.platformsArea = platforms.value_or(0.0);
    steps.areaUsed = areaUsed(kind, steps);
    steps.base = LookupBase(kind, steps.areaUsed);
    double price = withOptions(steps.base.price, kind, input, locale, steps);
    if (kind == EstimateKind::OS) {
        steps.modesCount = *modes;
        if (input.severalModes) {
            price = *modes * AdditionPerMode + price;
            steps.modesAdded = true;
        }
    }
    steps.priceThousands = price;
    steps.kInf = input.kInf;
    steps.rubles = StepsRubles(steps);

    // A huge area can leave the range of a double; such a figure must never
    // reach a client, so it counts as bad input. The coefficient cannot.
    if (!std::isfinite(steps.rubles))
        return InputField::Area;
    return std::nullopt;
}

} // namespace

double StepsRubles(const EstimateSteps &steps)
{
    return steps.priceThousands * CommonFactorFirst * CommonFactorSecond * steps.kInf * RublesPerThousand;
}

QString InputErrorMessage(const QString &fieldLabel)
{
    return QStringLiteral("Ошибка ввода данных в поле ") + fieldLabel;
}

QString FieldLabel(InputField field)
{
    switch (field) {
    case InputField::Area:
        return QStringLiteral("'Защищаемая установкой пожарной сигнализации площадь объекта'");
    case InputField::Platforms:
        return QStringLiteral("'Площадь технологических площадок, фальполов, фальшпотолков'");
    case InputField::ModesCount:
        return QStringLiteral("'Количество режимов (объектов)'");
    case InputField::Coefficient:
        return QStringLiteral("'Коэффициент инфляции'");
    }
    return {};
}

bool IsUsableCoefficient(double kInf)
{
    return kInf > 0.0 && kInf <= MaxCoefficient;
}

QString CoefficientRangeText(const QLocale &locale)
{
    return QStringLiteral("коэффициент инфляции должен быть больше 0 и не больше ")
           + DoubleToText(MaxCoefficient, locale);
}

QString CoefficientErrorMessage(const QString &shownValue, const QLocale &locale)
{
    return QStringLiteral("С коэффициентом инфляции %1 цену не рассчитать: %2.")
        .arg(shownValue, CoefficientRangeText(locale));
}

namespace {

QString inputErrorText(InputField field, const EstimateInput &input, const QLocale &locale)
{
    if (field == InputField::Coefficient)
        return CoefficientErrorMessage(DoubleToText(input.kInf, locale), locale);
    return InputErrorMessage(FieldLabel(field));
}

} // namespace

EstimateResult CalcEstimate(EstimateKind kind, const EstimateInput &input, const QLocale &locale)
{
    // One result, filled in place: it is returned without a copy.
    EstimateResult result;
    if (const std::optional<InputField> field = makeSteps(kind, input, locale, result.steps)) {
        result.error = InputError{*field, inputErrorText(*field, input, locale)};
        result.steps = EstimateSteps();
    } else {
        result.text = FormatMoney(result.steps.rubles, PriceUnit, locale);
    }
    return result;
}

InputChanges ChangedInputsFor(EstimateKind kind, const EstimateInput &made, const EstimateInput &now)
{
    InputChanges changes;
    for (const KindInput &input : KindInputs) {
        if (!input.readBy(kind) || input.same(made, now))
            continue;
        switch (input.role) {
        case KindInput::Field:
            changes.fields.append(input.field);
            break;
        case KindInput::Option:
            changes.options.append(input.option->option);
            break;
        case KindInput::SeveralModes:
            changes.severalModes = true;
            break;
        }
    }
    return changes;
}

bool SameInputsFor(EstimateKind kind, const EstimateInput &a, const EstimateInput &b)
{
    return ChangedInputsFor(kind, a, b).none();
}
