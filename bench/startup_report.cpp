#include "startup_report.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <cstdio>

namespace {

long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression peak(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    const QRegularExpressionMatch match = peak.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

} // namespace

int ReportWhenShown(QWidget &window)
{
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.repaint();
    QCoreApplication::processEvents();
    std::printf("shown %ld\n", peakResidentKiB());
    std::fflush(stdout);
    return 0;
}
