/*
 * Holds the table of base prices by area and kind of estimate, and looks prices up in it.
 * LookupBase walks the bands upwards and returns the band with the price, so that a caller can
 * tell which rule applied; LookupBasePrice keeps the price alone. The prices and increments are
 * constants, indexed through KindIndex.
 */
#include "base_prices.h"

#include "numeric_text.h"

namespace {

constexpr std::array<BasePriceRow, BandCount> Rows{{
    //  up to m²     AUPS    SO     OS
    {100.0, {0.6, 0.48, 0.54}},
    {200.0, {0.692, 0.554, 0.623}},
    {400.0, {0.82, 0.656, 0.738}},
    {700.0, {0.972, 0.778, 0.875}},
    {1000.0, {1.152, 0.922, 1.038}},
    {2000.0, {2.304, 1.843, 2.074}},
    {3000.0, {2.996, 2.397, 2.696}},
    {5000.0, {3.686, 2.949, 3.317}},
    {7000.0, {4.378, 3.502, 3.94}},
    {10000.0, {5.068, 4.054, 4.561}},
    {13000.0, {5.76, 4.608, 5.184}},
    {17000.0, {6.336, 5.069, 5.702}},
    {21000.0, {6.822, 5.458, 6.14}},
    {25000.0, {7.256, 5.805, 6.53}},
}};

// AUPS adds 0.108 per thousand m² beyond the table; SO and OS keep the
// proportions of their rows to AUPS (0.8 and 0.9).
constexpr std::array<double, 3> IncrementsAboveTable{0.108, 0.0864, 0.0972};

} // namespace

const std::array<BasePriceRow, BandCount> &BasePriceRows()
{
    return Rows;
}

QString KindName(EstimateKind kind)
{
    switch (kind) {
    case EstimateKind::AUPS:
        return QStringLiteral("АУПС");
    case EstimateKind::SO:
        return QStringLiteral("СОУЭ");
    case EstimateKind::OS:
        return QStringLiteral("ОС");
    }
    return {};
}

double IncrementPerThousandAboveTable(EstimateKind kind)
{
    return IncrementsAboveTable[KindIndex(kind)];
}

double RowPrice(const BasePriceRow &row, EstimateKind kind)
{
    return row.price[KindIndex(kind)];
}

BasePrice LookupBase(EstimateKind kind, double area)
{
    double lower = FirstBandLowerBound;
    for (int i = 0; i < BandCount; ++i) {
        const BasePriceRow &row = Rows[std::size_t(i)];
        // A shared bound belongs to the lower band, which is tested first: 200 m² is band 2, and
        // 200.5 m² is band 3.
        if (area >= lower && area <= row.upperBound)
            return {i + 1, RowPrice(row, kind), 0.0};
        lower = row.upperBound;
    }
    const BasePriceRow &top = Rows.back();
    if (area > top.upperBound) {
        // For AUPS and 27500 m², 2.5 thousand counts as 2, and the price is 2 × 0.108 + 7.256 =
        // 7.472.
        const double thousands = Fix((area - top.upperBound) / 1000.0);
        return {BasePrice::AboveTable, thousands * IncrementPerThousandAboveTable(kind) + RowPrice(top, kind),
                thousands};
    }
    // Reached by areas under 1 m², zero and negative ones included, and by NaN, which fails every
    // comparison above.
    return {BasePrice::BelowTable, 0.0, 0.0};
}

double LookupBasePrice(EstimateKind kind, double area)
{
    return LookupBase(kind, area).price;
}
