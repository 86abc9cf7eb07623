#pragma once

#include <QString>

// The values an estimate checks: the text fields, which the window maps to
// its controls, and the inflation coefficient, set in its own dialog.
enum class InputField { Area, Platforms, ModesCount, Coefficient };

// What the main window reads from its controls at the press of "Расчет".
// Which kind reads each field is in KindInputs; how an option prices, in
// EstimateOptions.
struct EstimateInput {
    QString areaText;
    QString platformsText; // AUPS
    bool impulse = false;
    bool manualDetectors = false;
    bool linearDetectors = false;
    QString warningTypeText; // a list's setting, as text
    bool evacuationZones = false;
    bool noEvacuationProject = false;
    QString modesCountText;      // OS
    QString protectionLinesText; // a list's setting, as text
    bool severalModes = false;   // OS: AdditionPerMode for each mode
    double kInf = 0.0;
};
