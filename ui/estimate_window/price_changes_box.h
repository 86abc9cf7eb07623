#pragma once

#include "estimate_job.h"

#include <QList>

class QWidget;

// What «Пересчитать все» changed: each price's object, system, old and new
// price and the difference, one line each, until the user closes it.
void ShowPriceChanges(QWidget *parent, const EstimateJob &job, const QList<PriceChange> &changes);
