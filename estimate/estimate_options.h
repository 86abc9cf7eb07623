#pragma once

#include "base_prices.h"
#include "estimate_input.h"

#include <array>
#include <cstddef>

// The options that scale the base price.
enum class EstimateOption {
    Impulse,
    ManualDetectors,
    LinearDetectors,
    WarningType,
    EvacuationZones,
    NoEvacuationProject,
    ProtectionLines,
};

// How one option of one kind scales that kind's base price. A flag (a check
// box) multiplies it by its factor when it is set. A list offers the
// settings 1 to `settings`, and setting n multiplies the price by the n-th of
// its factors; a factor of 1 leaves the price as it is.
struct OptionRule {
    static constexpr int FirstSetting = 1;
    static constexpr int MostSettings = 5;

    EstimateKind kind;
    EstimateOption option;
    const char *fileKey;                             // the name an estimate file keeps it by
    bool EstimateInput::*flag;                       // a flag's field, or nullptr
    QString EstimateInput::*setting;                 // a list's field, or nullptr
    double factor;                                   // a flag's
    std::array<double, MostSettings> settingFactors; // a list's, from its first setting
    int settings;                                    // a list's count of settings; 0 for a flag

    constexpr bool isList() const { return setting != nullptr; }
    constexpr int lastSetting() const { return FirstSetting + settings - 1; }
    // Which of a list's settings a value is, each its own equality test; 0 for none.
    constexpr int settingOf(double value) const
    {
        for (int n = FirstSetting; n <= lastSetting(); ++n) {
            if (value == n)
                return n;
        }
        return 0;
    }
    // A list's factor for one of its settings, or for none (0): 1.
    constexpr double factorOfSetting(int setting) const
    {
        return setting == 0 ? 1.0 : settingFactors[std::size_t(setting - FirstSetting)];
    }
};

constexpr OptionRule FlagOption(EstimateKind kind, EstimateOption option, const char *fileKey,
                                bool EstimateInput::*flag, double factor)
{
    return {kind, option, fileKey, flag, nullptr, factor, {}, 0};
}

template <std::size_t Settings>
constexpr OptionRule ListOption(EstimateKind kind, EstimateOption option, const char *fileKey,
                                QString EstimateInput::*setting, const double (&factors)[Settings])
{
    static_assert(Settings <= OptionRule::MostSettings);
    OptionRule rule{kind, option, fileKey, nullptr, setting, 1.0, {}, int(Settings)};
    for (std::size_t i = 0; i < Settings; ++i)
        rule.settingFactors[i] = factors[i];
    return rule;
}

// Every option, by kind in the window's order of columns and, within a kind,
// in the order the estimate applies them.
inline constexpr std::array EstimateOptions{
    FlagOption(EstimateKind::AUPS, EstimateOption::Impulse, "impulse", &EstimateInput::impulse, 1.5),
    FlagOption(EstimateKind::AUPS, EstimateOption::ManualDetectors, "manualDetectors", &EstimateInput::manualDetectors,
               1.15),
    FlagOption(EstimateKind::AUPS, EstimateOption::LinearDetectors, "linearDetectors", &EstimateInput::linearDetectors,
               1.2),
    ListOption(EstimateKind::SO, EstimateOption::WarningType, "warningType", &EstimateInput::warningTypeText,
               {1.0, 1.2, 1.4, 1.6, 1.8}),
    FlagOption(EstimateKind::SO, EstimateOption::EvacuationZones, "evacuationZones", &EstimateInput::evacuationZones,
               1.3),
    FlagOption(EstimateKind::SO, EstimateOption::NoEvacuationProject, "noEvacuationProject",
               &EstimateInput::noEvacuationProject, 1.5),
    ListOption(EstimateKind::OS, EstimateOption::ProtectionLines, "protectionLines",
               &EstimateInput::protectionLinesText, {1.0, 1.2, 1.3}),
};

constexpr bool InOptionOrder()
{
    for (std::size_t i = 0; i < EstimateOptions.size(); ++i) {
        if (EstimateOptions[i].option != EstimateOption(i))
            return false;
    }
    return true;
}
static_assert(InOptionOrder(), "one row an option, in the order of EstimateOption");

constexpr const OptionRule &RuleOf(EstimateOption option)
{
    return EstimateOptions[std::size_t(option)];
}
