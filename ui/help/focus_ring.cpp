#include "focus_ring.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTabBar>

namespace {

// The colour of the control's own text, which its scheme makes readable on
// its ground and on the highlight of a selected row.
QColor ringColor(const QWidget *control)
{
    return control->palette().color(QPalette::Active, control->foregroundRole());
}

// A scroll area's viewport covers all of it but its frame.
QWidget *surfaceOf(QWidget *control)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        return area->viewport();
    return control;
}

// Around the current tab of a tab bar; around the whole of anything else.
QRect ringRect(const QWidget *control, const QWidget *surface)
{
    if (const auto *tabs = qobject_cast<const QTabBar *>(control); tabs && tabs->currentIndex() >= 0)
        return tabs->tabRect(tabs->currentIndex());
    return surface->rect();
}

} // namespace

FocusRing::FocusRing(QWidget *window) : QObject(window), m_window(window)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
}

void FocusRing::follow(QWidget *focused)
{
    if (m_drawnOn) {
        m_drawnOn->removeEventFilter(this);
        m_drawnOn->update();
    }
    m_control = focused && focused->window() == m_window ? focused : nullptr;
    m_drawnOn = m_control ? surfaceOf(m_control) : nullptr;
    if (m_drawnOn) {
        m_drawnOn->installEventFilter(this);
        m_drawnOn->update();
    }
}

// The ring is painted once the widget has painted itself, within its own
// paint event, where painting on it is allowed. A scroll area paints its
// viewport in a filter of its own, so the event goes through the filters
// but this one first.
bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || watched != m_drawnOn || !m_control)
        return false;
    m_drawnOn->removeEventFilter(this);
    QCoreApplication::sendEvent(m_drawnOn, event);
    m_drawnOn->installEventFilter(this);
    QPainter painter(m_drawnOn);
    painter.setClipRegion(static_cast<QPaintEvent *>(event)->region());
    const QRect ring = ringRect(m_control, m_drawnOn);
    QPen pen(ringColor(m_control), Width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(ring).adjusted(Width / 2.0, Width / 2.0, -Width / 2.0, -Width / 2.0));
    return true;
}
