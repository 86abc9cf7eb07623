#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// Every number enters and leaves the program as text; these functions are the
// one place where text becomes a number and back. They follow the given locale
// (by default the user's), in particular its decimal separator.

// The characters a number may be written with besides the ASCII digits and
// 'e'/'E'. Any one of the decimals separates the fraction; '-' and '+' are
// signs too.
struct NumberSymbols {
    std::array<QChar, 3> decimals;
    QChar minus;
    QChar plus;
};

// Typed numbers: the locale's decimal separator, and '.' too where the
// locale's is ',' and '.' is not its digit grouping.
NumberSymbols TypedNumberSymbols(const QLocale &locale = QLocale());

// The coefficient file: the program never writes grouping there, so ',' and
// '.' are both decimal, besides the locale's own, whatever the locale.
NumberSymbols FileNumberSymbols(const QLocale &locale = QLocale());

// The symbols of a locale are read once and kept (per thread) while the same
// locale is asked again, so the default argument costs no query of the
// system's settings, and a new default locale is followed at once.

// The single parser behind IsNumericText and TextToDouble. Accepts blanks
// around the number, an optional sign, digits with at most one decimal
// separator, and an optional exponent. Rejects digit grouping, "nan", "inf"
// and any text whose value does not fit a finite double.
std::optional<double> ParseNumber(QStringView text, const NumberSymbols &symbols);
// With the typed-number symbols of the locale.
std::optional<double> ParseNumber(QStringView text, const QLocale &locale = QLocale());

bool IsNumericText(QStringView text, const QLocale &locale = QLocale());

// The value of a text IsNumericText accepts; 0 for any other text.
double TextToDouble(QStringView text, const QLocale &locale = QLocale());

// The nearest 16-bit integer, ties to even (2.5 gives 2, 3.5 gives 4);
// nothing when the text is not a number or the value is outside -32768..32767.
std::optional<qint16> TextToInt16(QStringView text, const QLocale &locale = QLocale());

// Up to 15 significant digits, no trailing zeros, no grouping.
QString DoubleToText(double x, const QLocale &locale = QLocale());

// The pattern "##0.00": two decimals, no grouping; a value that rounds to
// zero shows without a minus sign. Rounded as a spreadsheet's ROUND does, to
// 15 significant digits and then half a kopeck away from zero, so that the
// kopecks are those of a hand calculation.
QString FormatMoney(double x, const QLocale &locale = QLocale());
// The same, followed by unit (" руб."), made as one text.
QString FormatMoney(double x, QStringView unit, const QLocale &locale = QLocale());

// Strips leading and trailing U+0020 only.
QString TrimSpaces(const QString &text);

// The integer part, truncated toward zero.
double Fix(double x);
