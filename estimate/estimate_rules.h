#pragma once

#include "base_prices.h"
#include "estimate_options.h"

#include <QLocale>
#include <QString>
#include <QVarLengthArray>
#include <optional>

struct InputError {
    InputField field;
    QString message;
};

// "Ошибка ввода данных в поле " followed by a field's label.
QString InputErrorMessage(const QString &fieldLabel);
QString FieldLabel(InputField field);

// The largest inflation coefficient a price is made with. An index of how
// prices grew since the table's is far below it; with it the table's dearest
// price (every option on) is some 1.6e10 rubles, which an estimate still
// writes out in words, and a price leaves the range of a double only for an
// area beyond 7e305 m², so an overflow is always the area's.
inline constexpr double MaxCoefficient = 1e6;

// Whether a coefficient gives sensible prices: a finite number above 0 and
// at most MaxCoefficient.
bool IsUsableCoefficient(double kInf);

// «коэффициент инфляции должен быть больше 0 и не больше 1000000».
QString CoefficientRangeText(const QLocale &locale = QLocale());

// Why a coefficient, shown as shownValue, gives no price:
// «С коэффициентом инфляции -5 цену не рассчитать: …».
QString CoefficientErrorMessage(const QString &shownValue, const QLocale &locale = QLocale());

// An option that changed a price, with the price it left.
struct AppliedFactor {
    EstimateOption option;
    int setting; // a list's setting that chose the factor; 0 for a flag
    double factor;
    double priceAfter; // thousands of rubles
};

inline constexpr double CommonFactorFirst = 0.9;
inline constexpr double CommonFactorSecond = 1.18;
inline constexpr double RublesPerThousand = 1000.0;
inline constexpr double AdditionPerMode = 1.1; // thousands of rubles

// How a price was made, step by step, so that it can be shown and justified.
struct EstimateSteps {
    EstimateKind kind = EstimateKind::AUPS;
    double protectedArea = 0.0;
    double platformsArea = 0.0; // AUPS only
    double areaUsed = 0.0;
    BasePrice base{BasePrice::BelowTable, 0.0, 0.0};
    QVarLengthArray<AppliedFactor, 3> factors;
    int modesCount = 0;          // OS
    bool modesAdded = false;     // OS with the several-modes flag
    double priceThousands = 0.0; // after options and modes, before the common factors
    double kInf = 0.0;
    double rubles = 0.0;
};

// The rubles the steps make: the price after options and modes, by the
// common factors, the coefficient and a thousand.
double StepsRubles(const EstimateSteps &steps);

// What follows the money in a price's text.
inline constexpr char16_t PriceUnit[] = u" руб.";

struct EstimateResult {
    std::optional<InputError> error;
    QString text; // FormatMoney and PriceUnit, e.g. «637,20 руб.»; empty on an error
    EstimateSteps steps;

    bool ok() const { return !error.has_value(); }
};

EstimateResult CalcEstimate(EstimateKind kind, const EstimateInput &input, const QLocale &locale = QLocale());

// What a kind's estimate reads that differs between two inputs: the fields
// only other kinds use do not count.
struct InputChanges {
    QVarLengthArray<InputField, 4> fields;      // in the order of InputField
    QVarLengthArray<EstimateOption, 3> options; // in the order of EstimateOptions
    bool severalModes = false;                  // ОС

    bool none() const { return fields.isEmpty() && options.isEmpty() && !severalModes; }
};

InputChanges ChangedInputsFor(EstimateKind kind, const EstimateInput &made, const EstimateInput &now);

// Whether a kind's estimate reads the same inputs from both.
bool SameInputsFor(EstimateKind kind, const EstimateInput &a, const EstimateInput &b);
