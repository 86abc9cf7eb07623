// Money texts and amounts in words: any text either is a price as FormatMoney
// shows it or is refused; an accepted price reads back from its own text,
// groups to the same digits, and has words; any amount in range has words
// with a capital first letter, and none beyond it.
#include "amount_in_words.h"
#include "numeric_text.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale locales[] = {QLocale(QLocale::Russian, QLocale::Russia),
                                      QLocale(QLocale::English, QLocale::UnitedStates)};
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QLocale &locale : locales) {
        const std::optional<qint64> kopecks = KopecksOfMoneyText(text, locale);
        if (!kopecks)
            continue;
        const QString shown = MoneyTextOfKopecks(*kopecks, locale);
        if (KopecksOfMoneyText(shown, locale) != kopecks)
            std::abort();
        if (GroupedMoneyText(shown, locale).remove(locale.groupSeparator()) != shown)
            std::abort();
        if (!AmountInWords(*kopecks))
            std::abort();
    }
    qint64 amount = 0;
    std::memcpy(&amount, data, std::min(size, sizeof amount));
    const std::optional<QString> words = AmountInWords(amount);
    const bool inRange = amount >= -MaxKopecksInWords && amount <= MaxKopecksInWords;
    if (words.has_value() != inRange || (words && !words->front().isUpper()))
        std::abort();
    return 0;
}
