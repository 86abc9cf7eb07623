#pragma once

#include <QLocale>
#include <QString>

struct EstimateSteps;

// The words of an area band: «от 1 до 100», «свыше 100 до 200», «свыше 25000»,
// «менее 1» (m² left out).
QString BandText(int band, const QLocale &locale = QLocale());

// A base price above the table as its sum: «A + N × I», the last row's price,
// the whole thousands of m² above it and the increment per thousand.
QString AboveTableSum(const EstimateSteps &steps, const QLocale &locale = QLocale());
