#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Draws a ring in the control of the window that has the focus, over what
// the style draws: Fusion shows the focus of some controls faintly and of
// others (lists, the page, tabs) not at all. The ring has the colour of
// the control's text, and so reads on light and dark schemes alike.
class FocusRing : public QObject
{
    Q_OBJECT

public:
    explicit FocusRing(QWidget *window);

    // Thick enough to see at a glance.
    static constexpr int Width = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QWidget *focused);

    QWidget *m_window;
    QPointer<QWidget> m_control; // the control with the focus, drawn on
    QPointer<QWidget> m_drawnOn; // the widget the ring is painted on: the control's viewport, if it has one
};
