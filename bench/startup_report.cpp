/*
 * Waits for a window's first painted frame and reports the memory used up to then. ReportWhenShown
 * puts an event filter on the window and runs the event loop; the filter queues the report, which
 * prints and ends the loop with 0. A timer ends it with 1 if that takes too long.
 */
#include "startup_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

constexpr int GiveUpMilliseconds = 30000;

// Read from the VmHWM line that Linux keeps for the process; -1 where the file cannot be opened or
// has no such line.
long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression peak(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    const QRegularExpressionMatch match = peak.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

// Reports once the window has painted while exposed: the report is queued
// behind that paint, so that the frame has gone to the screen by then.
class FirstFrameWatch : public QObject
{
public:
    explicit FirstFrameWatch(QWidget &window) : m_window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && watched == &m_window && event->type() == QEvent::Paint && m_window.windowHandle()
            && m_window.windowHandle()->isExposed()) {
            m_seen = true;
            QMetaObject::invokeMethod(this, &FirstFrameWatch::report, Qt::QueuedConnection);
        }
        // The event is only observed: returning true would keep the window from painting.
        return false;
    }

private:
    void report()
    {
        std::printf("shown %ld\n", peakResidentKiB());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    QWidget &m_window;
    bool m_seen = false;
};

} // namespace

int ReportWhenShown(QWidget &window)
{
    FirstFrameWatch watch(window);
    window.installEventFilter(&watch);
    QTimer::singleShot(GiveUpMilliseconds, qApp, [] { QCoreApplication::exit(1); });
    return QCoreApplication::exec();
}
