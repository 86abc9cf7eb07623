/*
 * Checks the money helpers that work on whole kopecks: writing an amount out in Russian words,
 * reading a money text back into kopecks, and turning kopecks into plain or grouped text. The
 * functions under test get all they need as arguments, the locale included, so the tests share no
 * state and may run in any order. Amounts outside the supported range, and texts not in the
 * expected form, must give an empty optional instead of a wrong number.
 */
#include "amount_in_words.h"
#include "numeric_text.h"
#include "russian_locale.h"

#include <QTest>
#include <limits>

// Needed for the kopecks column of kopecksOfMoneyText_data, whose cells may be empty.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {
// Its decimal sign is a point where Russian has a comma, so the rows can show that the separator
// follows the locale passed in.
const QLocale English(QLocale::English, QLocale::UnitedStates);
// Being qint64, it makes the products in the table 64-bit: 2'012'000'000 still fits an int, but a
// hundred times that does not.
constexpr qint64 Ruble = 100;
} // namespace

class TestAmountInWords : public QObject
{
    Q_OBJECT

private slots:
    // Each agreement rule of рубль, тысяча, миллион and копейка, and the edges.
    void words_data()
    {
        QTest::addColumn<qint64>("kopecks");
        QTest::addColumn<QString>("words");
        const struct {
            qint64 kopecks;
            const char *words;
        } rows[] = {
            {0, "Ноль рублей 00 копеек"},
            {1 * Ruble, "Один рубль 00 копеек"},
            {2 * Ruble, "Два рубля 00 копеек"},
            {5 * Ruble, "Пять рублей 00 копеек"},
            {11 * Ruble, "Одиннадцать рублей 00 копеек"},
            {12 * Ruble, "Двенадцать рублей 00 копеек"},
            {13 * Ruble, "Тринадцать рублей 00 копеек"},
            {14 * Ruble, "Четырнадцать рублей 00 копеек"},
            {21 * Ruble, "Двадцать один рубль 00 копеек"},
            {22 * Ruble, "Двадцать два рубля 00 копеек"},
            {25 * Ruble, "Двадцать пять рублей 00 копеек"},
            {100 * Ruble, "Сто рублей 00 копеек"},
            {101 * Ruble, "Сто один рубль 00 копеек"},
            {111 * Ruble, "Сто одиннадцать рублей 00 копеек"},
            {1000 * Ruble + 5, "Одна тысяча рублей 05 копеек"},
            {1001 * Ruble, "Одна тысяча один рубль 00 копеек"},
            {2000 * Ruble, "Две тысячи рублей 00 копеек"},
            {3670 * Ruble + 27, "Три тысячи шестьсот семьдесят рублей 27 копеек"},
            {5000 * Ruble, "Пять тысяч рублей 00 копеек"},
            {11000 * Ruble, "Одиннадцать тысяч рублей 00 копеек"},
            {21000 * Ruble, "Двадцать одна тысяча рублей 00 копеек"},
            {22000 * Ruble, "Двадцать две тысячи рублей 00 копеек"},
            {1'000'000 * Ruble, "Один миллион рублей 00 копеек"},
            {2'000'000 * Ruble, "Два миллиона рублей 00 копеек"},
            {5'000'000 * Ruble, "Пять миллионов рублей 00 копеек"},
            {1'000'000'000 * Ruble, "Один миллиард рублей 00 копеек"},
            {2'012'000'000 * Ruble, "Два миллиарда двенадцать миллионов рублей 00 копеек"},
            {1'000'000'000'000 * Ruble, "Один триллион рублей 00 копеек"},
            {1, "Ноль рублей 01 копейка"},
            {2, "Ноль рублей 02 копейки"},
            {5, "Ноль рублей 05 копеек"},
            {11, "Ноль рублей 11 копеек"},
            {21, "Ноль рублей 21 копейка"},
            {-(5 * Ruble + 1), "Минус пять рублей 01 копейка"},
            {999'999'999'999 * Ruble + 99, "Девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов "
                                           "девятьсот девяносто девять тысяч девятьсот девяносто девять рублей "
                                           "99 копеек"},
            {MaxKopecksInWords, "Девятьсот девяносто девять триллионов девятьсот девяносто девять миллиардов "
                                "девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч "
                                "девятьсот девяносто девять рублей 99 копеек"},
        };
        for (const auto &row : rows)
            QTest::addRow("%lld", static_cast<long long>(row.kopecks)) << row.kopecks << QString::fromUtf8(row.words);
    }
    void words()
    {
        QFETCH(qint64, kopecks);
        QFETCH(QString, words);
        QCOMPARE(AmountInWords(kopecks), std::optional<QString>(words));
    }

    void beyondWords()
    {
        // The largest amount is 999999999999999 rubles 99 kopecks; one kopeck more makes a
        // thousand trillion, which must give nothing.
        QCOMPARE(AmountInWords(MaxKopecksInWords + 1), std::nullopt);
        // The smallest qint64 has no positive counterpart, so negating it to drop the sign would
        // overflow. The range has to be checked before that.
        QCOMPARE(AmountInWords(std::numeric_limits<qint64>::min()), std::nullopt);
    }

    // Only the form FormatMoney writes counts; anything else, or too much, is nothing.
    void kopecksOfMoneyText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("kopecks");
        // An empty optional of the column's own type; a bare std::nullopt has another type and
        // would not fit the column.
        const std::optional<qint64> no;
        QTest::newRow("ru") << Russian << "3670,27" << std::optional<qint64>(367027);
        QTest::newRow("zero") << Russian << "0,00" << std::optional<qint64>(0);
        QTest::newRow("negative") << Russian << "-5,01" << std::optional<qint64>(-501);
        QTest::newRow("en") << English << "3670.27" << std::optional<qint64>(367027);
        QTest::newRow("other separator") << Russian << "3670.27" << no;
        QTest::newRow("one decimal") << Russian << "3670,2" << no;
        QTest::newRow("no rubles") << Russian << ",27" << no;
        QTest::newRow("grouped") << Russian << "3 670,27" << no;
        QTest::newRow("empty") << Russian << "" << no;
        QTest::newRow("largest") << Russian << "999999999999999,99" << std::optional<qint64>(MaxKopecksInWords);
        QTest::newRow("beyond") << Russian << "1000000000000000,00" << no;
        // 400 digits exceed not just qint64 but the range of a double too, so the reader must
        // refuse them without overflowing on the way.
        QTest::newRow("far beyond") << Russian << QString(400, u'9') + ",00" << no;
    }
    void kopecksOfMoneyText()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, kopecks);
        QCOMPARE(KopecksOfMoneyText(text, locale), kopecks);
    }

    // Back to the form FormatMoney writes, and grouped for paper.
    void moneyText_data()
    {
        QTest::addColumn<qint64>("kopecks");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("grouped");
        // Groups are parted by a no-break space, so an amount cannot be split at the end of a
        // line. Grouping counts from the right and leaves the minus outside: -1234567 becomes -1,
        // 234, 567.
        const QString nbsp(QChar(0x00A0));
        // The cast is needed because a bare 0 is an int, and the column holds qint64.
        QTest::newRow("0") << qint64(0) << "0,00"
                           << "0,00";
        QTest::newRow("5") << qint64(5) << "0,05"
                           << "0,05";
        QTest::newRow("999,99") << qint64(99999) << "999,99"
                                << "999,99";
        QTest::newRow("3670,27") << qint64(367027) << "3670,27"
                                 << "3" + nbsp + "670,27";
        QTest::newRow("-1234567,80") << qint64(-123456780) << "-1234567,80"
                                     << "-1" + nbsp + "234" + nbsp + "567,80";
    }
    void moneyText()
    {
        QFETCH(qint64, kopecks);
        QFETCH(QString, plain);
        QFETCH(QString, grouped);
        QCOMPARE(MoneyTextOfKopecks(kopecks, Russian), plain);
        // Two routes to one text: 367027 kopecks directly, and 3670.27 as a double through
        // FormatMoney. They must agree, since KopecksOfMoneyText accepts no other form.
        QCOMPARE(FormatMoney(double(kopecks) / 100, Russian), plain);
        QCOMPARE(GroupedMoneyText(plain, Russian), grouped);
    }
};

// No application object is created; nothing in these tests needs one.
QTEST_APPLESS_MAIN(TestAmountInWords)
#include "test_amount_in_words.moc"
