// The number parser under comma and dot locales: it never crashes, its yes/no
// and its value agree, what it accepts can be shown and read back, and the
// coefficient file reads any typed number as the same value, whichever way
// it is converted.
#include "numeric_text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale locales[] = {QLocale(QLocale::Russian, QLocale::Russia),
                                      QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany)};
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QLocale &locale : locales) {
        const std::optional<double> parsed = ParseNumber(text, locale);
        if (IsNumericText(text, locale) != parsed.has_value())
            std::abort();
        if (TextToDouble(text, locale) != parsed.value_or(0.0))
            std::abort();
        const std::optional<double> inFile = ParseNumber(text, FileNumberSymbols(locale));
        if (inFile && !std::isfinite(*inFile))
            std::abort();
        if (!parsed)
            continue;
        if (!std::isfinite(*parsed))
            std::abort();
        if (inFile != parsed)
            std::abort();
        // The same number with an exponent goes through std::from_chars: the
        // short way for short numbers must give the very same double.
        const QString trimmed = TrimSpaces(text);
        if (!trimmed.contains(u'e', Qt::CaseInsensitive)) {
            const std::optional<double> viaExponent = ParseNumber(trimmed + QStringLiteral("e0"), locale);
            if (!viaExponent || std::memcmp(&*viaExponent, &*parsed, sizeof(double)) != 0)
                std::abort();
        }
        if (!IsNumericText(DoubleToText(*parsed, locale), locale))
            std::abort();
        if (!IsNumericText(FormatMoney(*parsed, locale), locale))
            std::abort();
        TextToInt16(text, locale);
    }
    return 0;
}
