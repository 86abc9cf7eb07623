// Estimates per second on one core, from input texts to result text, for each
// kind. Target: at least two million a second. Prints the figures only.
#include "estimate_rules.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

EstimateInput typicalInput()
{
    EstimateInput in;
    in.areaText = QStringLiteral("1250,5");
    in.platformsText = QStringLiteral("120");
    in.impulse = true;
    in.linearDetectors = true;
    in.warningTypeText = QStringLiteral("3");
    in.evacuationZones = true;
    in.modesCountText = QStringLiteral("2");
    in.protectionLinesText = QStringLiteral("2");
    in.severalModes = true;
    in.kInf = 1.25;
    return in;
}

double estimatesPerSecond(EstimateKind kind, const EstimateInput &input, const QLocale &locale)
{
    constexpr int rounds = 5;
    constexpr int perRound = 200000;
    double best = 0;
    qsizetype sink = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < perRound; ++i)
            sink += CalcEstimate(kind, input, locale).text.size();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        best = std::max(best, perRound / seconds);
    }
    if (sink == 0)
        std::puts("no result text");
    return best;
}

} // namespace

int main()
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const EstimateInput input = typicalInput();
    const std::pair<EstimateKind, const char *> kinds[] = {
        {EstimateKind::AUPS, "AUPS"}, {EstimateKind::SO, "SO"}, {EstimateKind::OS, "OS"}};
    std::printf("CalcEstimate, texts to result text (target: 2000000 a second)\n");
    for (const auto &[kind, name] : kinds)
        std::printf("  %-4s %10.0f estimates a second\n", name, estimatesPerSecond(kind, input, russian));
    return 0;
}
