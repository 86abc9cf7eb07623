/*
 * Builds the calculate button and price label inside a column frame and keeps the price's state. A
 * button press only emits calculateRequested; the price comes back through showPrice, which stores
 * the calculation lines and the inputs behind them. followInputs then compares later inputs with
 * the stored ones and flips m_outOfDate, and showState turns that flag into font and tooltip. The
 * tooltip and both copied texts pass through withOutOfDateLine, so they carry the same out-of-date
 * line.
 */
#include "result_column.h"

#include "calculation_text.h"
#include "controls.h"
#include "explanation.h"
#include "look.h"
#include "texts.h"
#include "twips.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace {

// The same in every kind's column.
const QRect CalculateButton = TwipsRect(1080, 2760, 1215, 375);
const QRect ResultFrame = TwipsRect(120, 3240, 3255, 495);
const QRect ResultLabel = TwipsRect(120, 150, 3015, 315);

} // namespace

ResultColumn::ResultColumn(QGroupBox *column, EstimateKind kind, const Names &names, const QString &firstText,
                           const QColor &color)
    : QObject(column), m_column(column), m_kind(kind)
{
    QPushButton *button = MakeButton(column, names.button, Texts::Calculate, CalculateButton);
    button->setAccessibleDescription(Texts::Calculate + QStringLiteral(" стоимости ") + column->title());
    connect(button, &QPushButton::clicked, this, &ResultColumn::calculateRequested);
    // WidgetShortcut limits Ctrl+C to the button that has focus. Each kind's column registers the
    // same key in one window, and with a window-wide context the key would be ambiguous between
    // them.
    auto *copy = new QShortcut(QKeySequence::Copy, button, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] { QGuiApplication::clipboard()->setText(copiedSum()); });

    QGroupBox *frame = MakeFrame(column, names.frame, ResultFrame);
    m_label = MakeLabel(frame, names.label, firstText, ResultLabel);
    m_label->setWordWrap(false);
    m_label->setAlignment(Qt::AlignCenter);
    UseLook(m_label, ResultFont(), color);
    m_label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_label, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { showMenu(at, false); });
}

void ResultColumn::showPrice(const EstimateResult &result, const EstimateInput &input)
{
    m_label->setText(result.text);
    m_calculation = CalculationLines(result);
    m_input = input;
    m_outOfDate = false;
    // Comes last, since showState reads the calculation lines and the flag set above.
    showState();
}

void ResultColumn::followInputs(const EstimateInput &now)
{
    // Before the first price m_input holds no priced inputs, so comparing it could mark the
    // initial text as out of date.
    if (m_calculation.isEmpty())
        return; // nothing priced yet
    const bool outOfDate = !SameInputsFor(m_kind, m_input, now);
    // Font and tooltip are set again only when the state flips, not on each changed input.
    if (outOfDate == m_outOfDate)
        return;
    m_outOfDate = outOfDate;
    showState();
}

QString ResultColumn::whyOutOfDate(const EstimateInput &now) const
{
    if (m_calculation.isEmpty())
        return {};
    return InputChangesText(m_kind, m_input, now);
}

bool ResultColumn::holds(const QWidget *control) const
{
    return m_column->isAncestorOf(control);
}

void ResultColumn::openMenuFromKeyboard()
{
    // In the label's own coordinates: a label 201 wide and 21 high gives (67, 21), its lower edge
    // a third of the way in.
    showMenu(QPoint(m_label->width() / 3, m_label->height()), true);
}

void ResultColumn::showMenu(const QPoint &at, bool byKeyboard)
{
    QMenu menu(m_label);
    menu.setObjectName(QStringLiteral("resultMenu"));
    menu.setFont(ControlFont());
    QAction *copySum = menu.addAction(QStringLiteral("Копировать сумму"));
    QAction *copyCalculation = menu.addAction(QStringLiteral("Копировать расчет"));
    // Before the first price there is no calculation to copy; the sum item stays enabled and
    // copies the label's initial text.
    copyCalculation->setEnabled(!m_calculation.isEmpty());
    if (byKeyboard)
        menu.setActiveAction(copySum); // Enter copies at once
    // Blocks until the menu closes and returns null when it is dismissed, so neither branch below
    // then touches the clipboard.
    const QAction *chosen = menu.exec(m_label->mapToGlobal(at));
    if (chosen == copySum)
        QGuiApplication::clipboard()->setText(copiedSum());
    else if (chosen == copyCalculation)
        QGuiApplication::clipboard()->setText(copiedCalculation());
}

void ResultColumn::showState()
{
    // Starts from a fresh font, so the italic goes away once the price is current again.
    QFont font = ResultFont();
    font.setItalic(m_outOfDate);
    m_label->setFont(font);
    SetExplanation(m_label, withOutOfDateLine(m_calculation).join(u'\n'));
}

// An out-of-date price comes with the line that says so first.
QStringList ResultColumn::withOutOfDateLine(QStringList lines) const
{
    if (m_outOfDate)
        lines.prepend(Texts::OutOfDate);
    return lines;
}

QString ResultColumn::copiedSum() const
{
    // Taken from the label as it is shown; an out-of-date price is copied as two lines, the
    // out-of-date text and then the price.
    return withOutOfDateLine({m_label->text()}).join(u'\n');
}

QString ResultColumn::copiedCalculation() const
{
    return withOutOfDateLine(m_calculation).join(u'\n');
}
