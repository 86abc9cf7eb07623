// Estimates a second on one core, from input texts to result text, for each
// kind: the path the window calls, CalcEstimate(kind, input) with the default
// locale (the system's, Russian here) and nothing set up beforehand, beside a
// floor in the same run: the same parsing with the locale's symbols read once
// before the loop, the same arithmetic, and the digits written by
// std::to_chars into a buffer on the stack, giving the same text.
// Target: at least 5 million a second, and within 2.00 of the floor's time.
// Prints the figures only.
#include "estimate_rules.h"
#include "numeric_text.h"
#include "typical_input.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// What the floor reads of the locale, once.
struct FloorSymbols {
    NumberSymbols typed;
    QChar decimal;
};

double floorPrice(EstimateKind kind, double area, const EstimateInput &in, const FloorSymbols &symbols)
{
    const auto number = [&symbols](const QString &text) { return ParseNumber(text, symbols.typed); };
    switch (kind) {
    case EstimateKind::AUPS: {
        const std::optional<double> platforms = number(in.platformsText);
        if (!platforms)
            return NAN;
        double p = LookupBasePrice(kind, *platforms + area);
        p = in.impulse ? p * 1.5 : p;
        p = in.manualDetectors ? p * 1.15 : p;
        return in.linearDetectors ? p * 1.2 : p;
    }
    case EstimateKind::SO: {
        double p = LookupBasePrice(kind, area);
        const double type = number(in.warningTypeText).value_or(0.0);
        p = type == 2 ? p * 1.2 : type == 3 ? p * 1.4 : type == 4 ? p * 1.6 : type == 5 ? p * 1.8 : p;
        p = in.evacuationZones ? p * 1.3 : p;
        return in.noEvacuationProject ? p * 1.5 : p;
    }
    case EstimateKind::OS: {
        const std::optional<double> modes = number(in.modesCountText);
        if (!modes)
            return NAN;
        double p = LookupBasePrice(kind, area);
        const double lines = number(in.protectionLinesText).value_or(0.0);
        p = lines == 2 ? p * 1.2 : lines == 3 ? p * 1.3 : p;
        return in.severalModes ? std::nearbyint(*modes) * AdditionPerMode + p : p;
    }
    }
    return NAN;
}

QString floorEstimate(EstimateKind kind, const EstimateInput &in, const FloorSymbols &symbols)
{
    const std::optional<double> area = ParseNumber(in.areaText, symbols.typed);
    if (!area)
        return {};
    const double rubles =
        floorPrice(kind, *area, in, symbols) * CommonFactorFirst * CommonFactorSecond * in.kInf * RublesPerThousand;
    char digits[DBL_MAX_10_EXP + 8];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), rubles, std::chars_format::fixed, 2);
    if (error != std::errc())
        return {};
    static constexpr char16_t unit[] = u" руб.";
    char16_t text[std::size(digits) + std::size(unit)];
    char16_t *out = std::transform(digits, end, text,
                                   [&symbols](char c) { return c == '.' ? symbols.decimal.unicode() : char16_t(c); });
    out = std::copy(std::begin(unit), std::end(unit) - 1, out);
    return QString(reinterpret_cast<const QChar *>(text), out - text);
}

// One round, in nanoseconds an estimate.
template <typename Estimate> double nanosecondsEach(const Estimate &estimate)
{
    constexpr int perRound = 200000;
    QElapsedTimer timer;
    timer.start();
    qsizetype sink = 0;
    for (int i = 0; i < perRound; ++i)
        sink += estimate();
    const double each = double(timer.nsecsElapsed()) / perRound;
    if (sink == 0)
        std::puts("no result text");
    return each;
}

} // namespace

int main()
{
    // The figures are those of a Russian user: the system locale is the
    // default one, and it is asked nothing before the first estimate.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    const EstimateInput input = TypicalInput(QLocale().decimalPoint().front());
    const std::pair<EstimateKind, const char *> kinds[] = {
        {EstimateKind::AUPS, "AUPS"}, {EstimateKind::SO, "SO"}, {EstimateKind::OS, "OS"}};

    std::printf("CalcEstimate, texts to result text, default locale %s "
                "(target: 5000000 a second, within 2.00 of the floor)\n",
                qPrintable(QLocale().name()));
    for (const auto &[kind, name] : kinds) {
        const FloorSymbols symbols{TypedNumberSymbols(), QLocale().decimalPoint().front()};
        const QString onPath = CalcEstimate(kind, input).text;
        const QString onFloor = floorEstimate(kind, input, symbols);
        if (onPath != onFloor)
            std::printf("  %-4s the floor gives «%s», CalcEstimate «%s»\n", name, qPrintable(onFloor),
                        qPrintable(onPath));

        // The two alternate, so that both meet the same state of the machine.
        double path = INFINITY;
        double floor = INFINITY;
        for (int round = 0; round < 7; ++round) {
            path = std::min(path, nanosecondsEach([&] { return CalcEstimate(kind, input).text.size(); }));
            floor = std::min(floor, nanosecondsEach([&] { return floorEstimate(kind, input, symbols).size(); }));
        }
        std::printf("  %-4s %10.0f estimates a second (%5.1f ns), floor %10.0f (%5.1f ns), ratio %.2f\n", name,
                    1e9 / path, path, 1e9 / floor, floor, path / floor);
    }
    return 0;
}
