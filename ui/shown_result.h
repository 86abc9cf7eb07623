#pragma once

#include "estimate_rules.h"

#include <QStringList>

class QLabel;
class QWidget;

// A kind's result label and what stands behind the price in it: how it was
// made and from which inputs, so that the price can say when it is out of date.
struct ShownResult {
    QWidget *column = nullptr; // the frame whose controls go into the price
    QLabel *label = nullptr;
    QStringList calculation; // one step a line; empty before the first estimate
    EstimateInput input;     // what the shown price was made from
    bool outOfDate = false;
};

// Shows a freshly made price, current, with how it was made.
void ShowPrice(ShownResult &shown, const QString &price, const QStringList &calculation, const EstimateInput &input);

// Shows the price as out of date while the window's inputs differ from the
// ones it was made from, and as current again once they are the same.
void FollowInputs(ShownResult &shown, EstimateKind kind, const EstimateInput &now);

// What "Копировать сумму" and "Копировать расчет" copy: an out-of-date price
// comes with the line that says so first.
QString CopiedSum(const ShownResult &shown);
QString CopiedCalculation(const ShownResult &shown);
