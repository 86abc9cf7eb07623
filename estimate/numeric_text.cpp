#include "numeric_text.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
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

// Clinger's fast path, for the short numbers people type: a decimal of at
// most 15 significant digits (below 2^53) and at most 22 decimals (10^22 is
// a double) is the quotient of two doubles held exactly, and IEEE division
// rounds it correctly, as std::from_chars does. NaN for other numbers.
// Takes the C form without an exponent: an optional '-', digits, one '.'.
double exactQuotient(std::string_view ascii)
{
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = !ascii.empty() && ascii.front() == '-';
    std::uint64_t mantissa = 0;
    int significantDigits = 0;
    std::size_t decimals = 0;
    bool afterPoint = false;
    for (const char c : ascii.substr(negative ? 1 : 0)) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        decimals += afterPoint;
        if (mantissa == 0 && c == '0')
            continue;
        if (++significantDigits > 15)
            return NAN;
        mantissa = mantissa * 10 + std::uint64_t(c - '0');
    }
    if (decimals >= std::size(powersOfTen))
        return NAN;
    const double value = double(mantissa) / powersOfTen[decimals];
    return negative ? -value : value;
}

// What the conversions need of a locale, read from it in one go.
struct LocaleSymbols {
    QLocale locale;
    NumberSymbols typed;
    NumberSymbols file;
    QString decimalPoint; // as the locale writes them, for display
    QString negativeSign;
    QString positiveSign;
    QString exponential;
};

LocaleSymbols readSymbols(const QLocale &locale)
{
    const QString decimalPoint = locale.decimalPoint();
    const QString negativeSign = locale.negativeSign();
    const QString positiveSign = locale.positiveSign();
    const QChar decimal = singleChar(decimalPoint, u'.');
    const QChar minus = singleChar(negativeSign, u'-');
    const QChar plus = singleChar(positiveSign, u'+');
    const bool dotAlsoDecimal = decimal == u',' && singleChar(locale.groupSeparator(), u' ') != u'.';
    return {locale,
            {{decimal, dotAlsoDecimal ? u'.' : decimal, decimal}, minus, plus},
            {{u',', u'.', decimal}, minus, plus},
            decimalPoint,
            negativeSign,
            positiveSign,
            locale.exponential()};
}

// The system locale answers each symbol through a query that costs as much
// as parsing a number, so each thread keeps the symbols of the locale it was
// last asked about, and reads them again for any other (a new default
// locale among them).
const LocaleSymbols &symbolsOf(const QLocale &locale)
{
    thread_local LocaleSymbols cached = readSymbols(locale);
    if (cached.locale != locale)
        cached = readSymbols(locale);
    return cached;
}

} // namespace

NumberSymbols TypedNumberSymbols(const QLocale &locale)
{
    return symbolsOf(locale).typed;
}

NumberSymbols FileNumberSymbols(const QLocale &locale)
{
    return symbolsOf(locale).file;
}

std::optional<double> ParseNumber(QStringView text, const QLocale &locale)
{
    return ParseNumber(text, symbolsOf(locale).typed);
}

std::optional<double> ParseNumber(QStringView text, const NumberSymbols &symbols)
{
    const QStringView body = trimmedOfSpaces(text);
    const auto isDecimal = [&symbols](QChar c) {
        return c == symbols.decimals[0] || c == symbols.decimals[1] || c == symbols.decimals[2];
    };

    // Rewritten in the C form std::from_chars reads: ASCII digits, '.', 'e'.
    // That form is never longer than the text, so the buffer is sized once.
    const qsizetype n = body.size();
    QVarLengthArray<char, 64> ascii(n);
    char *out = ascii.data();
    qsizetype i = 0;
    auto takeSign = [&] {
        if (i < n && (body[i] == u'-' || body[i] == symbols.minus)) {
            *out++ = '-';
            ++i;
        } else if (i < n && (body[i] == u'+' || body[i] == symbols.plus)) {
            ++i;
        }
    };
    auto takeDigits = [&] {
        const qsizetype start = i;
        for (; i < n && isAsciiDigit(body[i]); ++i)
            *out++ = char(body[i].unicode());
        return i - start;
    };

    takeSign();
    qsizetype mantissaDigits = takeDigits();
    if (i < n && isDecimal(body[i])) {
        *out++ = '.';
        ++i;
        mantissaDigits += takeDigits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    const bool hasExponent = i < n && (body[i] == u'e' || body[i] == u'E');
    if (hasExponent) {
        *out++ = 'e';
        ++i;
        takeSign();
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    if (!hasExponent) {
        const double exact = exactQuotient({ascii.constData(), std::size_t(out - ascii.constData())});
        if (!std::isnan(exact))
            return exact;
    }

    double value = 0;
    const char *first = ascii.constData();
    const char *last = out;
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
    // The C locale writes no group separators, and its symbols are swapped
    // for the locale's: a copy of the locale with grouping turned off runs
    // Qt code that nothing else needs at start (the coefficient is shown
    // through here). The digits stay ASCII, as in FormatMoney.
    const QString written = QLocale::c().toString(x, 'g', 15);
    const LocaleSymbols &symbols = symbolsOf(locale);
    QString text;
    text.reserve(written.size());
    for (const QChar c : written) {
        switch (c.unicode()) {
        case u'.':
            text += symbols.decimalPoint;
            break;
        case u'-':
            text += symbols.negativeSign;
            break;
        case u'+':
            text += symbols.positiveSign;
            break;
        case u'e':
            text += symbols.exponential;
            break;
        default:
            text += c;
        }
    }
    return text;
}

QString FormatMoney(double x, const QLocale &locale)
{
    return FormatMoney(x, {}, locale);
}

namespace {

constexpr int SpreadsheetDigits = 15; // significant digits a spreadsheet keeps of a number
// Room for the kopeck digits of any finite double.
constexpr std::size_t MaxKopeckDigits = DBL_MAX_10_EXP + 4;

// Writes the kopecks of |x| as decimal digits, at least three, so that
// rubles and kopecks can be split off, and returns how many. They are
// rounded as a spreadsheet's ROUND(x; 2) does: first to 15 significant
// digits, then half away from zero. Rounding the binary value itself would
// give 979,69 for 979,695, which is stored as 979,69499999….
std::size_t WriteKopeckDigits(double x, char (&out)[MaxKopeckDigits])
{
    char written[32]; // "d.dddddddddddddde±xxx"
    const char *end = std::to_chars(std::begin(written), std::end(written), std::fabs(x), std::chars_format::scientific,
                                    SpreadsheetDigits - 1)
                          .ptr;
    char digits[SpreadsheetDigits];
    digits[0] = written[0];
    std::copy(written + 2, written + 1 + SpreadsheetDigits, digits + 1);
    const char *exponentAt = written + 2 + SpreadsheetDigits;
    int exponent = 0;
    std::from_chars(exponentAt + (exponentAt[0] == '+' ? 1 : 0), end, exponent);

    // The digits kept: those before the point and two after it.
    const int kept = exponent + 1 + 2;
    std::size_t count = 0;
    if (kept >= SpreadsheetDigits) {
        count = std::size_t(kept);
        std::fill(std::copy(digits, digits + SpreadsheetDigits, out), out + count, '0');
    } else if (kept >= 0) {
        count = std::size_t(kept);
        std::copy(digits, digits + count, out);
        if (digits[count] >= '5') { // half a kopeck or more: away from zero
            std::size_t at = count;
            while (at > 0 && out[at - 1] == '9')
                out[--at] = '0';
            if (at > 0) {
                ++out[at - 1];
            } else {
                std::copy_backward(out, out + count, out + count + 1);
                out[0] = '1';
                ++count;
            }
        }
    }
    if (count < 3) {
        std::copy_backward(out, out + count, out + 3);
        std::fill(out, out + 3 - count, '0');
        count = 3;
    }
    return count;
}

} // namespace

QString FormatMoney(double x, QStringView unit, const QLocale &locale)
{
    // Every estimate ends here, and QLocale::toString was half the cost of
    // one, so the digits come from std::to_chars on the stack; the locale
    // gives the separator and the sign, and the text is made in one piece.
    // The digits are ASCII, the only ones the parser reads back.
    const LocaleSymbols &symbols = symbolsOf(locale);
    if (!std::isfinite(x)) // no price: shown as such, without a sign
        return (std::isnan(x) ? QStringLiteral("nan") : QStringLiteral("inf")) + unit.toString();
    char kopecks[MaxKopeckDigits];
    const std::size_t count = WriteKopeckDigits(x, kopecks);
    const bool showsMinus = std::signbit(x) && std::any_of(kopecks, kopecks + count, [](char c) { return c != '0'; });
    const QStringView minus = showsMinus ? QStringView(symbols.negativeSign) : QStringView();
    const QStringView decimalPoint = symbols.decimalPoint;
    const std::size_t rubleDigits = count - 2;
    // No leading zeros before the last ruble digit.
    std::size_t first = 0;
    while (first + 1 < rubleDigits && kopecks[first] == '0')
        ++first;

    QString text(minus.size() + qsizetype(count - first) + decimalPoint.size() + unit.size(), Qt::Uninitialized);
    QChar *out = std::copy(minus.begin(), minus.end(), text.data());
    for (std::size_t at = first; at < count; ++at) {
        if (at == rubleDigits)
            out = std::copy(decimalPoint.begin(), decimalPoint.end(), out);
        *out++ = QLatin1Char(kopecks[at]);
    }
    std::copy(unit.begin(), unit.end(), out);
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
