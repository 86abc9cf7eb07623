/*
 * Keeps a result label in step with the inputs behind its price. ShowPrice records the steps and
 * inputs of a new price; FollowInputs later compares those inputs with the current ones. While
 * they differ, the label is italic, and its explanation and the copied texts start with the
 * out-of-date line.
 */
#include "shown_result.h"

#include "explanation.h"
#include "look.h"
#include "texts.h"

#include <QLabel>

namespace {

// Works on its own copy of the lines, so the stored calculation never gains the warning.
QStringList withOutOfDateLine(const ShownResult &shown, QStringList lines)
{
    if (shown.outOfDate)
        lines.prepend(Texts::OutOfDate);
    return lines;
}

void showState(ShownResult &shown)
{
    QFont font = ResultFont();
    font.setItalic(shown.outOfDate);
    shown.label->setFont(font);
    SetExplanation(shown.label, withOutOfDateLine(shown, shown.calculation).join(u'\n'));
}

} // namespace

void ShowPrice(ShownResult &shown, const QString &price, const QStringList &calculation, const EstimateInput &input)
{
    shown.label->setText(price);
    shown.calculation = calculation;
    shown.input = input;
    shown.outOfDate = false;
    showState(shown);
}

void FollowInputs(ShownResult &shown, EstimateKind kind, const EstimateInput &now)
{
    if (shown.calculation.isEmpty())
        return; // nothing priced yet
    // Compared afresh on each call, so restoring the old inputs clears the mark.
    const bool outOfDate = !SameInputsFor(kind, shown.input, now);
    if (outOfDate == shown.outOfDate)
        return;
    shown.outOfDate = outOfDate;
    showState(shown);
}

QString CopiedSum(const ShownResult &shown)
{
    return withOutOfDateLine(shown, {shown.label->text()}).join(u'\n');
}

QString CopiedCalculation(const ShownResult &shown)
{
    return withOutOfDateLine(shown, shown.calculation).join(u'\n');
}
