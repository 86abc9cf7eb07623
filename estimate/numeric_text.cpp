#include "numeric_text.h"

#include <QVarLengthArray>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>
#include <system_error>

namespace {

QChar singleChar(const QString &s, QChar fallback)
{
    return s.size() == 1 ? s.front() : fallback;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QStringView trimmedOfSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// The same locale with grouping turned off, for display.
QLocale ungrouped(const QLocale &locale)
{
    QLocale copy(locale);
    copy.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return copy;
}

} // namespace

NumberSymbols TypedNumberSymbols(const QLocale &locale)
{
    const QChar decimal = singleChar(locale.decimalPoint(), u'.');
    const bool dotAlsoDecimal = decimal == u',' && singleChar(locale.groupSeparator(), u' ') != u'.';
    return {{decimal, dotAlsoDecimal ? u'.' : decimal, decimal},
            singleChar(locale.negativeSign(), u'-'),
            singleChar(locale.positiveSign(), u'+')};
}

NumberSymbols FileNumberSymbols(const QLocale &locale)
{
    return {{u',', u'.', singleChar(locale.decimalPoint(), u'.')},
            singleChar(locale.negativeSign(), u'-'),
            singleChar(locale.positiveSign(), u'+')};
}

std::optional<double> ParseNumber(QStringView text, const QLocale &locale)
{
    return ParseNumber(text, TypedNumberSymbols(locale));
}

std::optional<double> ParseNumber(QStringView text, const NumberSymbols &symbols)
{
    const QStringView body = trimmedOfSpaces(text);
    const auto isDecimal = [&symbols](QChar c) {
        return c == symbols.decimals[0] || c == symbols.decimals[1] || c == symbols.decimals[2];
    };

    // Rewritten in the C form std::from_chars reads: ASCII digits, '.', 'e'.
    QVarLengthArray<char, 64> ascii;
    qsizetype i = 0;
    const qsizetype n = body.size();
    auto takeSign = [&] {
        if (i < n && (body[i] == u'-' || body[i] == symbols.minus)) {
            ascii.append('-');
            ++i;
        } else if (i < n && (body[i] == u'+' || body[i] == symbols.plus)) {
            ++i;
        }
    };
    auto takeDigits = [&] {
        qsizetype count = 0;
        for (; i < n && isAsciiDigit(body[i]); ++i, ++count)
            ascii.append(char(body[i].unicode()));
        return count;
    };

    takeSign();
    qsizetype mantissaDigits = takeDigits();
    if (i < n && isDecimal(body[i])) {
        ascii.append('.');
        ++i;
        mantissaDigits += takeDigits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < n && (body[i] == u'e' || body[i] == u'E')) {
        ascii.append('e');
        ++i;
        takeSign();
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;

    double value = 0;
    const char *first = ascii.constData();
    const char *last = first + ascii.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsNumericText(QStringView text, const QLocale &locale)
{
    return ParseNumber(text, locale).has_value();
}

double TextToDouble(QStringView text, const QLocale &locale)
{
    return ParseNumber(text, locale).value_or(0.0);
}

std::optional<qint16> TextToInt16(QStringView text, const QLocale &locale)
{
    const std::optional<double> value = ParseNumber(text, locale);
    if (!value)
        return std::nullopt;
    const double whole = std::nearbyint(*value); // the default rounding: ties to even
    if (whole < -32768.0 || whole > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(whole);
}

QString DoubleToText(double x, const QLocale &locale)
{
    if (x == 0.0)
        x = 0.0; // no "-0"
    return ungrouped(locale).toString(x, 'g', 15);
}

QString FormatMoney(double x, const QLocale &locale)
{
    // Every estimate ends here, and QLocale::toString was half the cost of
    // one, so the digits come from std::to_chars; the locale gives the
    // separator and the sign. The digits are ASCII, the only ones the parser
    // reads back.
    char digits[DBL_MAX_10_EXP + 8];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), x, std::chars_format::fixed, 2);
    if (error != std::errc())
        return {};
    const std::string_view written(digits, std::size_t(end - digits));
    const bool roundsToZero = written.find_first_of("123456789") == std::string_view::npos;
    QString text;
    text.reserve(qsizetype(written.size()) + 2);
    for (const char c : written) {
        if (c == '-') {
            if (!roundsToZero)
                text += locale.negativeSign();
        } else if (c == '.') {
            text += locale.decimalPoint();
        } else {
            text += QLatin1Char(c);
        }
    }
    return text;
}

QString TrimSpaces(const QString &text)
{
    return trimmedOfSpaces(text).toString();
}

double Fix(double x)
{
    return std::trunc(x);
}
