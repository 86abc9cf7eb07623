// Time from process start to the main window's first frame on the screen,
// and peak memory then, for the program and for a floor that only shows the
// same controls. The two alternate; each ratio is the median of the pairs'
// ratios. Target: at most 1.00 of the floor on both; identical programs read
// 0.97 to 1.01. Meant for a real X server with a window manager (test.sh
// runs it on a virtual one). Prints the figures only.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Start {
    double milliseconds;
    double peakKiB;
};

std::optional<Start> startOnce(const QString &program)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    while (process.waitForReadyRead(30000)) {
        if (process.canReadLine())
            break;
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    const QByteArray line = process.readLine().trimmed();
    process.waitForFinished(30000);
    if (!line.startsWith("shown "))
        return std::nullopt;
    return Start{elapsed, line.mid(6).toDouble()};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/");
    const QString velonara = folder + QStringLiteral("startup_velonara");
    const QString floor = folder + QStringLiteral("startup_floor");
    constexpr int pairs = 21;

    startOnce(velonara); // warm the file cache for both
    startOnce(floor);
    std::vector<double> timeRatios, memoryRatios, programTimes, floorTimes, programPeaks, floorPeaks;
    for (int i = 0; i < pairs; ++i) {
        const bool programFirst = i % 2 == 0;
        const std::optional<Start> first = startOnce(programFirst ? velonara : floor);
        const std::optional<Start> second = startOnce(programFirst ? floor : velonara);
        if (!first || !second) {
            std::printf("start-up benchmark: a program did not report its window\n");
            return 1;
        }
        const Start &program = programFirst ? *first : *second;
        const Start &plain = programFirst ? *second : *first;
        timeRatios.push_back(program.milliseconds / plain.milliseconds);
        memoryRatios.push_back(program.peakKiB / plain.peakKiB);
        programTimes.push_back(program.milliseconds);
        floorTimes.push_back(plain.milliseconds);
        programPeaks.push_back(program.peakKiB);
        floorPeaks.push_back(plain.peakKiB);
    }
    std::printf("Start-up to the main window's first frame, median of %d pairs on %s (target: ratios at most 1.00)\n",
                pairs, qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("the default platform"))));
    std::printf("  time:        program %7.1f ms, floor %7.1f ms, ratio %.3f\n", median(programTimes),
                median(floorTimes), median(timeRatios));
    std::printf("  peak memory: program %7.0f KiB, floor %7.0f KiB, ratio %.3f\n", median(programPeaks),
                median(floorPeaks), median(memoryRatios));
    return 0;
}
