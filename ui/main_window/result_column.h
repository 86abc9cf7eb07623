#pragma once

#include "estimate_rules.h"

#include <QObject>
#include <QStringList>

class QColor;
class QGroupBox;
class QLabel;
class QPoint;
class QWidget;

// The lower part of a kind's column: its "Расчет" button and the price under
// it. The price explains in its tooltip how it was made, turns italic and says
// so while the window's inputs differ from the ones it was made from, and
// copies itself or its calculation from its menu; Ctrl+C on the button copies
// the price.
class ResultColumn : public QObject
{
    Q_OBJECT

public:
    // The objectNames of the button, of the frame around the price and of the price.
    struct Names {
        const char *button;
        const char *frame;
        const char *label;
    };

    // Builds the button and the price into the kind's column frame, which owns them.
    ResultColumn(QGroupBox *column, EstimateKind kind, const Names &names, const QString &firstText,
                 const QColor &color);

    // Shows a freshly made price, current, with how it was made and from what.
    void showPrice(const EstimateResult &result, const EstimateInput &input);
    // Shows the price as out of date while `now` differs from what it was made
    // from, and as current again once they are the same.
    void followInputs(const EstimateInput &now);
    // What `now` changed since the shown price was made (InputChangesText);
    // empty while the price is current or before the first one.
    QString whyOutOfDate(const EstimateInput &now) const;
    // Whether a control stands anywhere in the kind's column.
    bool holds(const QWidget *control) const;
    // The price's menu, opened from the keyboard below the price, so that the
    // price stays in sight.
    void openMenuFromKeyboard();

signals:
    // The button was pressed.
    void calculateRequested();

private:
    void showMenu(const QPoint &at, bool byKeyboard);
    void showState();
    QStringList withOutOfDateLine(QStringList lines) const;
    // What "Копировать сумму" and "Копировать расчет" copy.
    QString copiedSum() const;
    QString copiedCalculation() const;

    QGroupBox *m_column;
    EstimateKind m_kind;
    QLabel *m_label = nullptr;
    QStringList m_calculation; // one step a line; empty before the first estimate
    EstimateInput m_input;     // what the shown price was made from
    bool m_outOfDate = false;
};
