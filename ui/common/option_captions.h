#pragma once

#include "estimate_rules.h"

#include <QString>

// How the window words each option: a flag's check box caption, a list's label.
QString OptionCaption(EstimateOption option);

// «Тип системы оповещения: 3»: a list's label with one of its settings.
QString SettingCaption(EstimateOption option, int setting);

// The option that made a step of a price, as the window words it: with the
// list's setting for a list.
QString StepCaption(const AppliedFactor &applied);

// How the estimate document, which the client reads, words an option and a
// step: as the window, but spelled correctly where the window keeps a slip,
// and with single blanks between words.
QString DocumentCaption(EstimateOption option);
QString DocumentStepCaption(const AppliedFactor &applied);
