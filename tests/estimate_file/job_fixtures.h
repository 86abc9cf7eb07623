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

// The header of a campus's job, every line of it filled in.
inline JobHeader CampusHeader()
{
    JobHeader header;
    header.number = QStringLiteral("17/2025");
    header.date = QDate(2025, 3, 14);
    header.contract = QStringLiteral("Договор № 5 от 01.03.2025");
    header.object = QStringLiteral("Кампус «Северный», стадия П");
    header.designer = QStringLiteral("ООО «Проект-Сигнал»");
    header.customer = QStringLiteral("АО «Заказчик»");
    header.head = QStringLiteral("И. И. Иванов");
    header.chiefEngineer = QStringLiteral("П. П. Петров");
    header.compiler = QStringLiteral("С. С. Сидорова");
    return header;
}
