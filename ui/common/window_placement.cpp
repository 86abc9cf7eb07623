#include "window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

void centre(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void keepInside(QWidget *window)
{
    if (!window->screen())
        return;
    const QRect frame = window->frameGeometry();
    const QRect fitted = FitInside(frame, window->screen()->availableGeometry());
    if (fitted == frame)
        return;
    window->resize(window->size() - (frame.size() - fitted.size()));
    window->move(fitted.topLeft());
}

// The frame of a window is unknown until the window manager has put it
// round the shown window, perhaps elsewhere than asked. Places the window
// again as soon as the frame is known, then leaves it where the user puts it.
class PlaceWhenFramed : public QObject
{
public:
    PlaceWhenFramed(QWidget *window, void (*place)(QWidget *)) : QObject(window), m_place(place)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        const QEvent::Type type = event->type();
        if (!window || (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Hide))
            return false;
        if (type == QEvent::Hide || window->frameGeometry().size() != window->size()) {
            window->removeEventFilter(this);
            deleteLater();
            if (type != QEvent::Hide)
                m_place(window);
        }
        return false;
    }

private:
    void (*m_place)(QWidget *);
};

} // namespace

void KeepInsideScreen(QWidget *window)
{
    new PlaceWhenFramed(window, keepInside);
}

// The first centring leaves the window lower by half a title bar: it is
// centred again once framed.
void CentreOnScreen(QWidget *window)
{
    centre(window);
    new PlaceWhenFramed(window, centre);
}

QRect PlaceBeside(const QRect &ownerFrame, const QSize &frame, const QRect &available, int minimumWidth,
                  int minimumHeight)
{
    constexpr int Gap = 8;
    const int height = std::min(frame.height(), available.height());
    const int roomRight = available.right() - ownerFrame.right() - Gap;
    const int roomLeft = ownerFrame.left() - available.left() - Gap;
    const int room = std::max(roomRight, roomLeft);
    const int roomBelow = available.bottom() - ownerFrame.bottom() - Gap;
    const int roomAbove = ownerFrame.top() - available.top() - Gap;
    const int roomUpDown = std::max(roomBelow, roomAbove);
    if (room < minimumWidth && roomUpDown >= minimumHeight) {
        // No room at the sides, but above or below: the owner stays in sight.
        const bool below = roomBelow >= roomAbove;
        const int width = std::min(frame.width(), available.width());
        const int shortened = std::min(height, roomUpDown);
        const int x = std::max(available.left(), std::min(ownerFrame.left(), available.right() + 1 - width));
        const int y = below ? ownerFrame.bottom() + 1 + Gap : ownerFrame.top() - Gap - shortened;
        return {x, y, width, shortened};
    }
    const bool right = roomRight >= roomLeft;
    const int width = std::min(room >= minimumWidth ? std::min(frame.width(), room) : frame.width(), available.width());
    int x = right ? ownerFrame.right() + 1 + Gap : ownerFrame.left() - Gap - width;
    x = std::max(available.left(), std::min(x, available.right() + 1 - width));
    const int y = std::max(available.top(), std::min(ownerFrame.top(), available.bottom() + 1 - height));
    return {x, y, width, height};
}

bool PlaceBesideOwner(QWidget *window, const QWidget *owner, int minimumWidth, int minimumHeight)
{
    const QScreen *screen = owner->screen();
    if (!screen)
        return false;
    // Not shown yet, the window knows no frame: it will get one like its owner's.
    const QSize frame = owner->frameGeometry().size() - owner->size();
    const QRect place = PlaceBeside(owner->frameGeometry(), window->size() + frame, screen->availableGeometry(),
                                    minimumWidth, minimumHeight);
    window->move(place.topLeft());
    window->resize(place.size() - frame);
    return true;
}

QRect FitInside(const QRect &frame, const QRect &available)
{
    const QSize size = frame.size().boundedTo(available.size());
    const int x = std::clamp(frame.left(), available.left(), available.right() + 1 - size.width());
    const int y = std::clamp(frame.top(), available.top(), available.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}
