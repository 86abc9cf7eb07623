#pragma once

#include "estimate_rules.h"

#include <QLocale>
#include <QMap>
#include <QStringList>

// The words of an area band: «от 1 до 100», «свыше 100 до 200», «свыше 25000»,
// «менее 1» (m² left out).
QString BandText(int band, const QLocale &locale = QLocale());

// How the window words each option that changed a price: the option's own
// caption, with a list's setting after it.
struct CalculationCaptions {
    QMap<EstimateOption, QString> options;
    QString modes;
};

// How a price was made, one step a line, in the user's number form: the area
// and its band, the base price, each option, the common factors, the
// coefficient, the change to rubles, and the result.
QStringList CalculationLines(const EstimateResult &result, const CalculationCaptions &captions,
                             const QLocale &locale = QLocale());
