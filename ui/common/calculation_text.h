#pragma once

#include "band_text.h"
#include "estimate_document.h"
#include "estimate_job.h"
#include "estimate_rules.h"

#include <QLocale>
#include <QStringList>

// How a price was made, one step a line, in the user's number form: the area
// and its band, the base price, each option, the common factors, the
// coefficient, the change to rubles, and the result.
QStringList CalculationLines(const EstimateResult &result, const QLocale &locale = QLocale());

// A row of the estimate document from an estimate: with the captions of the
// options that changed the price, in order, as the document words them.
EstimateRow DocumentRowOf(const EstimateResult &result);

// The document's rows of a job's object: its included kinds in their order,
// each at the price the job keeps, whatever the rules now make of its inputs.
QList<EstimateRow> ObjectRows(const JobObject &object);

// What a kind's estimate reads that changed since it was made, each with its
// value then and now, in the window's order: «площадь объекта (3200 → 5200);
// коэффициент инфляции (1 → 1,25)». Empty while nothing did.
QString InputChangesText(EstimateKind kind, const EstimateInput &made, const EstimateInput &now,
                         const QLocale &locale = QLocale());
