/*
 * Puts into words how a base price was found: the area band it fell in, or the sum used beyond the
 * table. The bounds and prices come from the table in base_prices.
 */
#include "band_text.h"

#include "base_prices.h"
#include "estimate_rules.h"
#include "numeric_text.h"

QString BandText(int band, const QLocale &locale)
{
    const auto &rows = BasePriceRows();
    if (band == BasePrice::BelowTable)
        return QStringLiteral("менее %1").arg(DoubleToText(FirstBandLowerBound, locale));
    if (band == BasePrice::AboveTable)
        return QStringLiteral("свыше %1").arg(DoubleToText(rows.back().upperBound, locale));
    // Both bands outside the table have returned by now; their numbers would index past its ends.
    const double upper = rows[std::size_t(band - 1)].upperBound;
    if (band == 1)
        return QStringLiteral("от %1 до %2")
            .arg(DoubleToText(FirstBandLowerBound, locale), DoubleToText(upper, locale));
    // Band 3 takes its bounds from rows 1 and 2: «свыше 200 до 400».
    return QStringLiteral("свыше %1 до %2")
        .arg(DoubleToText(rows[std::size_t(band - 2)].upperBound, locale), DoubleToText(upper, locale));
}

QString AboveTableSum(const EstimateSteps &steps, const QLocale &locale)
{
    return QStringLiteral("%1 + %2 × %3")
        .arg(DoubleToText(RowPrice(BasePriceRows().back(), steps.kind), locale),
             DoubleToText(steps.base.wholeThousandsAbove, locale),
             DoubleToText(IncrementPerThousandAboveTable(steps.kind), locale));
}
