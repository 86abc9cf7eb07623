/*
 * Puts a finished estimate into words from the steps recorded in its result. CalculationLines goes
 * through them in the order of the arithmetic: base price, factors, the addition for modes, then
 * the multipliers that end in rubles. DocumentRowOf takes from the same steps only what changed
 * the price, as captions for a document row.
 */
#include "calculation_text.h"

#include "numeric_text.h"
#include "option_captions.h"
#include "texts.h"

namespace {

// "Формировать импульс …" reads «… — формировать импульс …» inside a line.
QString asReason(const QString &caption)
{
    // An empty string has no front(), so it is returned as it is; otherwise only the first letter
    // changes and the rest keeps its case.
    return caption.isEmpty() ? caption : caption.front().toLower() + caption.mid(1);
}

QString areaLine(const EstimateSteps &steps, const QLocale &locale)
{
    // Only AUPS shows two terms: a protected area of 3000, platforms of 200 and a used area of
    // 3200 read as 3000 + 200 = 3200.
    if (steps.kind != EstimateKind::AUPS)
        return QStringLiteral("Площадь: %1 м²").arg(DoubleToText(steps.areaUsed, locale));
    return QStringLiteral("Площадь: %1 + %2 = %3 м²")
        .arg(DoubleToText(steps.protectedArea, locale), DoubleToText(steps.platformsArea, locale),
             DoubleToText(steps.areaUsed, locale));
}

QString basePriceLine(const EstimateSteps &steps, const QLocale &locale)
{
    const QString price = DoubleToText(steps.base.price, locale);
    if (steps.base.band != BasePrice::AboveTable)
        return QStringLiteral("Базовая цена: %1 тыс. руб.").arg(price);
    return QStringLiteral("Базовая цена: %1 = %2 тыс. руб.").arg(AboveTableSum(steps, locale), price);
}

} // namespace

QStringList CalculationLines(const EstimateResult &result, const QLocale &locale)
{
    const EstimateSteps &steps = result.steps;
    QStringList lines{areaLine(steps, locale), QStringLiteral("Диапазон: %1 м²").arg(BandText(steps.base.band, locale)),
                      basePriceLine(steps, locale)};
    for (const AppliedFactor &applied : steps.factors) {
        lines << QStringLiteral("× %1 — %2").arg(DoubleToText(applied.factor, locale), asReason(StepCaption(applied)));
    }
    if (steps.modesAdded) {
        lines << QStringLiteral("+ %1 × %2 тыс. руб. — %3")
                     .arg(DoubleToText(steps.modesCount, locale), DoubleToText(AdditionPerMode, locale),
                          asReason(Texts::ModesCount));
    }
    // With no factor and no addition the price in thousands is still the base price shown above,
    // so a subtotal would only repeat it.
    if (!steps.factors.isEmpty() || steps.modesAdded)
        lines << QStringLiteral("= %1 тыс. руб.").arg(DoubleToText(steps.priceThousands, locale));
    lines << QStringLiteral("× %1 × %2 — общие коэффициенты")
                 .arg(DoubleToText(CommonFactorFirst, locale), DoubleToText(CommonFactorSecond, locale))
          << QStringLiteral("× %1 — коэффициент инфляции").arg(DoubleToText(steps.kInf, locale))
          << QStringLiteral("× %1 — перевод в рубли").arg(DoubleToText(RublesPerThousand, locale))
          << QStringLiteral("Итого: %1").arg(result.text);
    return lines;
}

EstimateRow DocumentRowOf(const EstimateResult &result)
{
    EstimateRow row{result, {}};
    for (const AppliedFactor &applied : result.steps.factors)
        row.optionCaptions << DocumentStepCaption(applied);
    // The modes are an addition and not one of the factors, so the loop above cannot supply their
    // caption.
    if (result.steps.modesAdded)
        row.optionCaptions << Texts::ModesCount + QStringLiteral(": ") + DoubleToText(result.steps.modesCount);
    return row;
}
