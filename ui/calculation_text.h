#pragma once

#include "band_text.h"
#include "estimate_document.h"
#include "estimate_rules.h"

#include <QLocale>
#include <QMap>
#include <QStringList>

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

// A row of the estimate document from an estimate and the captions the window
// showed it with: the captions of the options that changed the price, in order.
EstimateRow DocumentRowOf(const EstimateResult &result, const CalculationCaptions &captions);
