#pragma once

#include "estimate_job.h"
#include "estimate_rules.h"
#include "typed_input.h"

// Jobs made as the estimate window makes them: each kind priced by
// CalcEstimate from the inputs its column held.

inline PricedKind PricedNow(EstimateKind kind, const EstimateInput &input)
{
    return PricedKindOf(kind, input, CalcEstimate(kind, input, Russian).text);
}

inline JobObject ObjectPriced(const QString &name, const EstimateInput &input,
                              std::initializer_list<EstimateKind> kinds = {EstimateKind::AUPS, EstimateKind::SO,
                                                                           EstimateKind::OS})
{
    JobObject object;
    object.name = name;
    for (EstimateKind kind : kinds)
        object.kinds[KindIndex(kind)] = PricedNow(kind, input);
    return object;
}
