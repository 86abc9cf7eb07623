/*
 * Turns money between its text and whole kopecks, groups the digits of such a text for reading,
 * and spells an amount in Russian words. Text and kopecks are converted in integers, with the
 * locale supplying the minus sign and the separators. For the words, AmountInWords splits the
 * kopecks from the rubles, and rublesInWords takes the rubles in groups of three digits. Each
 * group gets its number from appendGroup and the matching noun ending from formOf.
 */
#include "amount_in_words.h"

#include <QStringList>
#include <array>

namespace {

// The word forms a counted noun takes: after 1 (21, 101…), after 2–4
// (22, 103…), and after everything else, 11–14 included.
struct NounForms {
    const char16_t *one;
    const char16_t *few;
    const char16_t *many;
};

enum class Gender { Masculine, Feminine };

struct Scale {
    NounForms forms;
    Gender gender;
};

const NounForms Rubles{u"рубль", u"рубля", u"рублей"};
const NounForms Kopecks{u"копейка", u"копейки", u"копеек"};

// From the highest group of three digits down to the thousands.
const std::array<Scale, 4> Scales{{
    {{u"триллион", u"триллиона", u"триллионов"}, Gender::Masculine},
    {{u"миллиард", u"миллиарда", u"миллиардов"}, Gender::Masculine},
    {{u"миллион", u"миллиона", u"миллионов"}, Gender::Masculine},
    {{u"тысяча", u"тысячи", u"тысяч"}, Gender::Feminine},
}};

// The digit itself is the index here and in Tens and Hundreds; the empty entries only hold places,
// and appendGroup skips them.
const std::array<const char16_t *, 10> Units{u"",     u"один",  u"два",  u"три",    u"четыре",
                                             u"пять", u"шесть", u"семь", u"восемь", u"девять"};
const std::array<const char16_t *, 10> Teens{u"десять",       u"одиннадцать", u"двенадцать",  u"тринадцать",
                                             u"четырнадцать", u"пятнадцать",  u"шестнадцать", u"семнадцать",
                                             u"восемнадцать", u"девятнадцать"};
const std::array<const char16_t *, 10> Tens{u"",          u"",           u"двадцать",  u"тридцать",    u"сорок",
                                            u"пятьдесят", u"шестьдесят", u"семьдесят", u"восемьдесят", u"девяносто"};
const std::array<const char16_t *, 10> Hundreds{u"",        u"сто",      u"двести",  u"триста",    u"четыреста",
                                                u"пятьсот", u"шестьсот", u"семьсот", u"восемьсот", u"девятьсот"};

QString formOf(qint64 count, const NounForms &forms)
{
    const qint64 lastTwo = count % 100;
    const qint64 last = count % 10;
    // Tested before the last digit, which would otherwise decide: 111 ends in 1 but takes
    // «рублей», while 121 takes «рубль».
    if (lastTwo >= 11 && lastTwo <= 14)
        return QString::fromUtf16(forms.many);
    if (last == 1)
        return QString::fromUtf16(forms.one);
    if (last >= 2 && last <= 4)
        return QString::fromUtf16(forms.few);
    return QString::fromUtf16(forms.many);
}

// 1..999 in words; a feminine noun takes «одна», «две».
void appendGroup(QStringList &words, int group, Gender gender)
{
    // A group of 0 passes every test below and adds nothing, which rublesInWords relies on for
    // round thousands.
    if (group >= 100)
        words << QString::fromUtf16(Hundreds[std::size_t(group / 100)]);
    const int belowHundred = group % 100;
    if (belowHundred >= 10 && belowHundred < 20) {
        words << QString::fromUtf16(Teens[std::size_t(belowHundred - 10)]);
        return;
    }
    if (belowHundred >= 20)
        words << QString::fromUtf16(Tens[std::size_t(belowHundred / 10)]);
    const int unit = belowHundred % 10;
    if (unit == 1 && gender == Gender::Feminine)
        words << QStringLiteral("одна");
    else if (unit == 2 && gender == Gender::Feminine)
        words << QStringLiteral("две");
    else if (unit != 0)
        words << QString::fromUtf16(Units[std::size_t(unit)]);
}

QString rublesInWords(qint64 rubles)
{
    // Without this case no group would add a number, and only the noun would be left.
    if (rubles == 0)
        return QStringLiteral("ноль ") + formOf(0, Rubles);
    QStringList words;
    // One step above the trillions, because the loop divides before it uses the value.
    qint64 scaleValue = 1'000'000'000'000'000;
    for (const Scale &scale : Scales) {
        scaleValue /= 1000;
        // For 3670 rubles the three upper groups are 0 and are skipped, and the thousands give 3:
        // «три тысячи».
        const int group = int(rubles / scaleValue % 1000);
        if (group != 0) {
            appendGroup(words, group, scale.gender);
            words << formOf(group, scale.forms);
        }
    }
    // Kept out of the loop because the ruble noun is needed even when these digits are 000: 5000
    // gives «пять тысяч рублей».
    const int units = int(rubles % 1000);
    appendGroup(words, units, Gender::Masculine);
    words << formOf(units, Rubles);
    return words.join(u' ');
}

} // namespace

std::optional<qint64> KopecksOfMoneyText(QStringView text, const QLocale &locale)
{
    const QString minus = locale.negativeSign();
    const bool negative = text.startsWith(minus);
    if (negative)
        text = text.mid(minus.size());
    const QString decimal = locale.decimalPoint();
    // Counted from the end, so exactly two digits must follow the separator: «3670,27» has 7
    // characters, which puts it at 4. A result below 1 means no ruble digit stands before it.
    const qsizetype point = text.size() - 2 - decimal.size();
    if (point < 1 || text.mid(point, decimal.size()) != decimal)
        return std::nullopt;
    qint64 kopecks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i >= point && i < point + decimal.size())
            continue;
        // Only 0 to 9 pass, so a group separator, a space or a second sign gives nothing.
        const QChar digit = text[i];
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        // Checked before multiplying, so that the next digit cannot overflow: the largest value
        // let through, 9 999 999 999 999 999, becomes at most MaxKopecksInWords.
        if (kopecks > MaxKopecksInWords / 10)
            return std::nullopt;
        kopecks = kopecks * 10 + (digit.unicode() - u'0');
    }
    if (kopecks > MaxKopecksInWords)
        return std::nullopt;
    return negative ? -kopecks : kopecks;
}

QString MoneyTextOfKopecks(qint64 kopecks, const QLocale &locale)
{
    // Both stay within range: |kopecks| is never more than about 9.2e18.
    const quint64 magnitude = kopecks < 0 ? 0 - quint64(kopecks) : quint64(kopecks);
    // The padding keeps the two digits that KopecksOfMoneyText expects: 5 kopecks become «0,05» in
    // a locale with a decimal comma.
    QString text = QString::number(magnitude / KopecksPerRuble) + locale.decimalPoint()
                   + QStringLiteral("%1").arg(magnitude % KopecksPerRuble, 2, 10, QLatin1Char('0'));
    return kopecks < 0 ? locale.negativeSign() + text : text;
}

QString GroupedMoneyText(QStringView moneyText, const QLocale &locale)
{
    qsizetype digitsStart = 0;
    // A sign before the digits is copied as it stands and does not count towards the groups.
    while (digitsStart < moneyText.size() && !moneyText[digitsStart].isDigit())
        ++digitsStart;
    qsizetype digitsEnd = digitsStart;
    while (digitsEnd < moneyText.size() && moneyText[digitsEnd].isDigit())
        ++digitsEnd;
    QString grouped = moneyText.left(digitsStart).toString();
    const QString separator = locale.groupSeparator();
    for (qsizetype i = digitsStart; i < digitsEnd; ++i) {
        // A separator goes in where a multiple of three digits remains: in 3670 before the 6. The
        // first digit is exempt, so 367000 does not start with one.
        if (i > digitsStart && (digitsEnd - i) % 3 == 0)
            grouped += separator;
        grouped += moneyText[i];
    }
    return grouped.append(moneyText.mid(digitsEnd));
}

std::optional<QString> AmountInWords(qint64 kopecks)
{
    // Within this limit the rubles have at most 15 digits, which the four scales and the last
    // group cover, and the negation below cannot overflow.
    if (kopecks > MaxKopecksInWords || kopecks < -MaxKopecksInWords)
        return std::nullopt;
    const bool negative = kopecks < 0;
    const qint64 magnitude = negative ? -kopecks : kopecks;
    const qint64 rubles = magnitude / KopecksPerRuble;
    const qint64 cents = magnitude % KopecksPerRuble;
    QString words = rublesInWords(rubles);
    if (negative)
        words = QStringLiteral("минус ") + words;
    // Done after the minus is added, so that only the first word of the whole text gets the
    // capital.
    words.front() = words.front().toUpper();
    return words + QStringLiteral(" %1 ").arg(cents, 2, 10, QLatin1Char('0')) + formOf(cents, Kopecks);
}
