#pragma once

#include "estimate_input.h"

#include <QChar>

// What the benchmarks price: every kind's fields filled in and most options
// on, the area written with decimal as its decimal point.
inline EstimateInput TypicalInput(QChar decimal)
{
    EstimateInput in;
    in.areaText = QStringLiteral("1250") + decimal + QStringLiteral("5");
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
