#pragma once

#include "estimate_options.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

// One value of EstimateInput and which kinds read it: a number typed or a
// list's setting (text), a check box (flag) or the inflation coefficient
// (number), with the name an estimate file keeps it by.
struct KindInput {
    // What it is to an estimate: a field it checks, an option that scales
    // the price, or the flag that adds AdditionPerMode for each mode.
    enum Role { Field, Option, SeveralModes };

    Role role;
    std::optional<EstimateKind> kind; // the kind that reads it; none: every kind
    const char *fileKey;              // nullptr: the file keeps it beside the inputs (the coefficient)
    InputField field;                 // a Field's
    const OptionRule *option;         // an Option's
    QString EstimateInput::*text;
    bool EstimateInput::*flag;
    double EstimateInput::*number;

    constexpr bool readBy(EstimateKind reader) const { return !kind || *kind == reader; }
    constexpr bool isList() const { return option && option->isList(); }

    bool same(const EstimateInput &a, const EstimateInput &b) const
    {
        if (text)
            return a.*text == b.*text;
        if (flag)
            return a.*flag == b.*flag;
        return a.*number == b.*number;
    }
    void copy(const EstimateInput &from, EstimateInput &to) const
    {
        if (text)
            to.*text = from.*text;
        else if (flag)
            to.*flag = from.*flag;
        else
            to.*number = from.*number;
    }
};

constexpr KindInput TypedField(std::optional<EstimateKind> kind, const char *fileKey, InputField field,
                               QString EstimateInput::*text)
{
    return {KindInput::Field, kind, fileKey, field, nullptr, text, nullptr, nullptr};
}

constexpr KindInput SeveralModesFlag()
{
    return {KindInput::SeveralModes,      EstimateKind::OS, "severalModes", {}, nullptr, nullptr,
            &EstimateInput::severalModes, nullptr};
}

constexpr KindInput CoefficientField()
{
    return {KindInput::Field, std::nullopt, nullptr, InputField::Coefficient,
            nullptr,          nullptr,      nullptr, &EstimateInput::kInf};
}

constexpr KindInput OptionInput(const OptionRule &rule)
{
    return {KindInput::Option, rule.kind, rule.fileKey, {}, &rule, rule.setting, rule.flag, nullptr};
}

template <std::size_t... Option> constexpr auto MakeKindInputs(std::index_sequence<Option...>)
{
    return std::array{
        TypedField(std::nullopt, "area", InputField::Area, &EstimateInput::areaText),
        TypedField(EstimateKind::AUPS, "platforms", InputField::Platforms, &EstimateInput::platformsText),
        TypedField(EstimateKind::OS, "modesCount", InputField::ModesCount, &EstimateInput::modesCountText),
        SeveralModesFlag(),
        CoefficientField(),
        OptionInput(EstimateOptions[Option])...,
    };
}

// Every value an estimate reads: the fields in the order of InputField, with
// the several-modes flag after the count of modes, then the options in the
// order of EstimateOptions; an estimate file reads them in this order. A
// kind's estimate reads those it is readBy, and only those count when its
// inputs are compared, copied or kept in a file.
inline constexpr auto KindInputs = MakeKindInputs(std::make_index_sequence<EstimateOptions.size()>());

constexpr bool FieldsInOrder()
{
    int last = -1;
    for (const KindInput &input : KindInputs) {
        if (input.role != KindInput::Field)
            continue;
        if (int(input.field) <= last)
            return false;
        last = int(input.field);
    }
    return last == int(InputField::Coefficient);
}
static_assert(FieldsInOrder(), "each field once, in the order of InputField");
