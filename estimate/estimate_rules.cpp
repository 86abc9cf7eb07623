#include "estimate_rules.h"

#include "numeric_text.h"

#include <cmath>

namespace {

void applyFactor(EstimateSteps &steps, double &price, EstimateOption option, double factor)
{
    price = price * factor;
    steps.factors.append({option, factor, price});
}

double warningTypeFactor(double type)
{
    if (type == 2)
        return 1.2;
    if (type == 3)
        return 1.4;
    if (type == 4)
        return 1.6;
    if (type == 5)
        return 1.8;
    return 1.0;
}

double protectionLinesFactor(double lines)
{
    if (lines == 2)
        return 1.2;
    if (lines == 3)
        return 1.3;
    return 1.0;
}

double priceAups(const EstimateInput &input, EstimateSteps &steps)
{
    steps.areaUsed = steps.platformsArea + steps.protectedArea;
    steps.base = LookupBase(EstimateKind::AUPS, steps.areaUsed);
    double p = steps.base.price;
    if (input.impulse)
        applyFactor(steps, p, EstimateOption::Impulse, 1.5);
    if (input.manualDetectors)
        applyFactor(steps, p, EstimateOption::ManualDetectors, 1.15);
    if (input.linearDetectors)
        applyFactor(steps, p, EstimateOption::LinearDetectors, 1.2);
    return p;
}

double priceSo(const EstimateInput &input, const QLocale &locale, EstimateSteps &steps)
{
    steps.areaUsed = steps.protectedArea;
    steps.base = LookupBase(EstimateKind::SO, steps.areaUsed);
    double p = steps.base.price;
    const double typeFactor = warningTypeFactor(TextToDouble(input.warningTypeText, locale));
    if (typeFactor != 1.0)
        applyFactor(steps, p, EstimateOption::WarningType, typeFactor);
    if (input.evacuationZones)
        applyFactor(steps, p, EstimateOption::EvacuationZones, 1.3);
    if (input.noEvacuationProject)
        applyFactor(steps, p, EstimateOption::NoEvacuationProject, 1.5);
    return p;
}

double priceOs(const EstimateInput &input, qint16 modes, const QLocale &locale, EstimateSteps &steps)
{
    steps.modesCount = modes;
    steps.areaUsed = steps.protectedArea;
    steps.base = LookupBase(EstimateKind::OS, steps.areaUsed);
    double p = steps.base.price;
    const double linesFactor = protectionLinesFactor(TextToDouble(input.protectionLinesText, locale));
    if (linesFactor != 1.0)
        applyFactor(steps, p, EstimateOption::ProtectionLines, linesFactor);
    if (input.severalModes) {
        p = modes * AdditionPerMode + p;
        steps.modesAdded = true;
    }
    return p;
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
    switch (kind) {
    case EstimateKind::AUPS:
        steps.priceThousands = priceAups(input, steps);
        break;
    case EstimateKind::SO:
        steps.priceThousands = priceSo(input, locale, steps);
        break;
    case EstimateKind::OS:
        steps.priceThousands = priceOs(input, *modes, locale, steps);
        break;
    }
    steps.kInf = input.kInf;
    steps.rubles = steps.priceThousands * CommonFactorFirst * CommonFactorSecond * input.kInf * RublesPerThousand;

    // A huge area can leave the range of a double; such a figure must never
    // reach a client, so it counts as bad input. The coefficient cannot.
    if (!std::isfinite(steps.rubles))
        return InputField::Area;
    return std::nullopt;
}

} // namespace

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
        result.text = FormatMoney(result.steps.rubles, u" руб.", locale);
    }
    return result;
}

bool SameInputsFor(EstimateKind kind, const EstimateInput &a, const EstimateInput &b)
{
    if (a.areaText != b.areaText || a.kInf != b.kInf)
        return false;
    switch (kind) {
    case EstimateKind::AUPS:
        return a.platformsText == b.platformsText && a.impulse == b.impulse && a.manualDetectors == b.manualDetectors
               && a.linearDetectors == b.linearDetectors;
    case EstimateKind::SO:
        return a.warningTypeText == b.warningTypeText && a.evacuationZones == b.evacuationZones
               && a.noEvacuationProject == b.noEvacuationProject;
    case EstimateKind::OS:
        return a.modesCountText == b.modesCountText && a.protectionLinesText == b.protectionLinesText
               && a.severalModes == b.severalModes;
    }
    return false;
}
