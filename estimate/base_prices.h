#pragma once

#include <QString>
#include <array>
#include <cstddef>

enum class EstimateKind { AUPS, SO, OS };

// Every kind, in the window's order of columns.
inline constexpr std::array<EstimateKind, 3> EveryKind{EstimateKind::AUPS, EstimateKind::SO, EstimateKind::OS};

// Where a kind stands in arrays of one entry per kind.
constexpr std::size_t KindIndex(EstimateKind kind)
{
    return static_cast<std::size_t>(kind);
}

// «АУПС», «СОУЭ», «ОС»: the kind's name in the window, the reference and the
// estimate document.
QString KindName(EstimateKind kind);

// One area band: from above the previous band's upper bound (from 1 m² for the
// first) up to and including upperBound; prices in thousands of rubles, one per
// EstimateKind in the order of its values.
struct BasePriceRow {
    double upperBound;
    std::array<double, 3> price;
};

inline constexpr double FirstBandLowerBound = 1.0;
inline constexpr int BandCount = 14;

const std::array<BasePriceRow, BandCount> &BasePriceRows();

// Above the last band the price grows by this much per whole thousand m².
double IncrementPerThousandAboveTable(EstimateKind kind);

double RowPrice(const BasePriceRow &row, EstimateKind kind);

// Which rule priced an area: band 1..BandCount is a table row,
// BelowTable is an area under 1 m², AboveTable the rule beyond the last row.
struct BasePrice {
    enum Band { BelowTable = 0, AboveTable = BandCount + 1 };
    int band;
    double price;
    double wholeThousandsAbove; // the thousands counted by the AboveTable rule
};

BasePrice LookupBase(EstimateKind kind, double area);

// The base price in thousands of rubles for an area in m²; never fails.
double LookupBasePrice(EstimateKind kind, double area);
