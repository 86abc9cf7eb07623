/*
 * Checks number parsing, rounding to qint16, number and money formatting, blank trimming and
 * truncation against tables of expected results. Qt Test runs the slots in declaration order and,
 * for a slot X with an X_data partner, calls X once per row of the table that X_data fills; QFETCH
 * reads the row's columns by name. The default locale is state shared by the slots: it is set to
 * Russian before the first test, and the test that changes it puts Russian back. Refused text is
 * expected as an empty optional from the parsers, while TextToDouble turns it into 0.0.
 */
#include "numeric_text.h"
#include "russian_locale.h"

#include <QTest>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

// Lets the optional types travel through QVariant, which is how QTest stores the cells of a data
// table and hands them to QFETCH.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint16>)

namespace {
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);
const QLocale French(QLocale::French, QLocale::France);
} // namespace

class TestNumericText : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other slots. The calls that pass no locale, as in usesDefaultLocale, depend
    // on it, whatever locale the machine has.
    void initTestCase() { QLocale::setDefault(Russian); }

    // One table for every locale: ru_RU and fr_FR take ',' and '.' as decimal
    // (their grouping is a blank), de_DE only ',' ('.' groups its digits),
    // en_US and C only '.'. Grouping is refused everywhere.
    void parse_data()
    {
        // The column names and types here must match the QFETCH lines of parse(), and each row
        // must stream its cells in this order.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("expected");
        const std::optional<double> no;
        // The order is a contract with Row::expected: the value at index i there belongs to the
        // locale at index i here, so adding or moving a locale means changing every five-value row
        // below.
        const QLocale locales[] = {Russian, English, German, French, QLocale::c()};
        // One text with its five results. The rows that spell out their results read ru, en, de,
        // fr, C: "0,5" with {0.5, no, 0.5, 0.5, no} is refused by English and C and read as a half
        // by the other three.
        struct Row {
            const char *name;
            QString text;
            std::array<std::optional<double>, 5> expected; // by the locales above
        };
        // For texts on which the locales agree. The array's size is deduced from the five copies,
        // so it has to grow together with Row::expected.
        auto all = [](std::optional<double> value) { return std::array{value, value, value, value, value}; };
        const double max = std::numeric_limits<double>::max();
        // A separator that looks like grouping is still read as a decimal sign where the locale
        // has it: "1,000" is 1.0 in Russian, not a thousand, and is refused in English. A text
        // with both signs is refused in all five locales.
        const Row rows[] = {
            {"empty", "", all(no)},
            {"blanks alone", "   ", all(no)},
            {"blanks around", " 12 ", all(12.0)},
            {"comma decimal", "0,5", {0.5, no, 0.5, 0.5, no}},
            {"dot decimal", "0.5", {0.5, 0.5, no, 0.5, 0.5}},
            {"leading comma", ",5", {0.5, no, 0.5, 0.5, no}},
            {"leading dot", ".5", {0.5, 0.5, no, 0.5, 0.5}},
            {"trailing comma", "5,", {5.0, no, 5.0, 5.0, no}},
            {"comma alone", ",", all(no)},
            {"dot alone", ".", all(no)},
            {"two commas", "1,2,3", all(no)},
            {"two dots", "1.2.3", all(no)},
            {"comma and dot", "1,2.3", all(no)},
            {"grouped with comma", "1,000", {1.0, no, 1.0, 1.0, no}},
            {"grouped with dot", "25.000", {25.0, 25.0, no, 25.0, 25.0}},
            {"grouped with dot, decimal comma", "1.000,5", all(no)},
            {"grouped with comma, decimal dot", "1,000.5", all(no)},
            {"grouped with blank", "1 000", all(no)},
            {"grouped with nbsp", QStringLiteral("1\u00a0000"), all(no)},
            {"grouped with narrow nbsp", QStringLiteral("1\u202f000"), all(no)},
            {"minus", "-3,5", {-3.5, no, -3.5, -3.5, no}},
            {"plus", "+2", all(2.0)},
            {"sign alone", "-", all(no)},
            {"sign after blank", "- 2", all(no)},
            {"two signs", "--2", all(no)},
            {"exponent", "1e3", all(1000.0)},
            {"exponent with decimal comma", "1,5E-2", {0.015, no, 0.015, 0.015, no}},
            {"blanks, sign, decimal dot, exponent", " -1.25e1 ", {-12.5, -12.5, no, -12.5, -12.5}},
            {"exponent without digits", "1e", all(no)},
            {"exponent alone", "e5", all(no)},
            {"nan", "nan", all(no)},
            {"inf", "inf", all(no)},
            {"too large", "1e999", all(no)},
            {"too small, not zero", "1e-400", all(no)},
            {"subnormal", "4e-320", all(4e-320)},
            {"zero with long exponent", "0e-999", all(0.0)},
            {"largest double, comma", "1,7976931348623157e308", {max, no, max, max, no}},
            {"largest double, dot", "1.7976931348623157e308", {max, max, no, max, max}},
            {"word", "abc", all(no)},
            {"number then word", "12abc", all(no)},
            {"hex", "0x10", all(no)},
            {"tab is not a blank", "\t1", all(no)},
            {"arabic-indic digits", QStringLiteral("\u0661\u0662"), all(no)},
            {"long zeros", QString(300, u'0') + "1", all(1.0)},
            // Short numbers take a quicker way than long ones; both round alike.
            {"tenth", "0,1", {0.1, no, 0.1, 0.1, no}},
            {"fifteen digits", "123456789012345", all(123456789012345.0)},
            {"sixteen digits, rounded", "9007199254740993", all(9007199254740992.0)},
            {"fifteen digits after zeros",
             "0,000123456789012345",
             {0.000123456789012345, no, 0.000123456789012345, 0.000123456789012345, no}},
            {"22 decimals", "0,0000000000000000000001", {1e-22, no, 1e-22, 1e-22, no}},
            {"23 decimals", "0,00000000000000000000001", {1e-23, no, 1e-23, 1e-23, no}},
            {"negative zero", "-0", all(-0.0)},
        };
        // Crosses every text with every locale. Both names go into the row's label, such as "comma
        // decimal, en_US", so a failure tells which pair broke.
        for (const Row &row : rows) {
            for (std::size_t i = 0; i < std::size(locales); ++i) {
                QTest::addRow("%s, %s", row.name, qPrintable(locales[i].name()))
                    << locales[i] << row.text << row.expected[i];
            }
        }
    }

    void parse()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, expected);

        // An optional is compared with ==, so this line demands the exact double, which the
        // rounding rows need: 9007199254740993 has no double of its own and must become
        // 9007199254740992. QCOMPARE on two plain doubles, as in the last check, allows a tiny
        // relative difference.
        QCOMPARE(ParseNumber(text, locale), expected);
        QCOMPARE(IsNumericText(text, locale), expected.has_value());
        // A refused text must give 0.0 here, the same as a typed zero, so only the two checks
        // above tell the cases apart.
        QCOMPARE(TextToDouble(text, locale), expected.value_or(0.0));
    }

    void usesDefaultLocale()
    {
        // No locale is passed, so the comma is accepted because initTestCase made Russian the
        // default.
        QVERIFY(IsNumericText(QStringLiteral("1,25")));
        QCOMPARE(TextToDouble(QStringLiteral("1,25")), 1.25);
    }

    // The symbols of a locale are kept between calls: a new default locale
    // must still be followed at once, and the old one again after it.
    void followsTheDefaultLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("expected");
        QTest::addColumn<QString>("money");
        const std::optional<double> no;
        // The order of the rows matters: the calls under test go from Russian to English and back,
        // so symbols left over from the previous row would give a wrong answer. "1,5" is 1.5 in
        // the first row, refused in the second and 1.5 again in "ru again".
        QTest::newRow("ru") << Russian << "1,5" << std::optional(1.5) << "-1,50";
        QTest::newRow("en") << English << "1,5" << no << "-1.50";
        QTest::newRow("en, dot") << English << "1.5" << std::optional(1.5) << "-1.50";
        QTest::newRow("ru again") << Russian << "1,5" << std::optional(1.5) << "-1,50";
        QTest::newRow("de") << German << "1.5" << no << "-1,50";
        QTest::newRow("C") << QLocale::c() << "1,5" << no << "-1.50";
    }

    void followsTheDefaultLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, expected);
        QFETCH(QString, money);
        QLocale::setDefault(locale);
        // Both results are taken while the row's locale is the default, and Russian is restored
        // before anything is compared. A failed QCOMPARE returns from the function at once, so
        // comparing first would leave the wrong default for the tests that follow.
        const std::optional<double> parsed = ParseNumber(text);
        const QString shown = FormatMoney(-1.5);
        QLocale::setDefault(Russian);
        QCOMPARE(parsed, expected);
        QCOMPARE(shown, money);
    }

    void toInt16_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint16>>("expected");
        // The cells are spelled as std::optional<qint16> because a streamed value must have
        // exactly the type of its column; a bare 2 would be an int.
        const std::optional<qint16> no;

        // Halves go to the even neighbour: 2,5 lies between 2 and 3 and gives 2, 3,5 lies between
        // 3 and 4 and gives 4.
        QTest::newRow("2,5 to even") << "2,5" << std::optional<qint16>(2);
        QTest::newRow("3,5 to even") << "3,5" << std::optional<qint16>(4);
        QTest::newRow("-2,5 to even") << "-2,5" << std::optional<qint16>(-2);
        QTest::newRow("rounds up") << "2,51" << std::optional<qint16>(3);
        QTest::newRow("rounds down") << "2,49" << std::optional<qint16>(2);
        QTest::newRow("max") << "32767" << std::optional<qint16>(32767);
        QTest::newRow("just under max + 0.5") << "32767,4" << std::optional<qint16>(32767);
        // The range is judged after rounding. 32767,5 goes to the even 32768, one past the
        // maximum, and is refused, while -32768,5 goes to the even -32768 and still fits.
        QTest::newRow("rounds past max") << "32767,5" << no;
        QTest::newRow("min") << "-32768" << std::optional<qint16>(-32768);
        QTest::newRow("min - 0.5 to even") << "-32768,5" << std::optional<qint16>(-32768);
        QTest::newRow("below min") << "-32769" << no;
        QTest::newRow("huge") << "1e10" << no;
        QTest::newRow("not a number") << "abc" << no;
        QTest::newRow("empty") << "" << no;
    }

    void toInt16()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint16>, expected);
        QCOMPARE(TextToInt16(text, Russian), expected);
    }

    void doubleToText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("whole") << Russian << 1.0 << "1";
        QTest::newRow("decimal comma") << Russian << 1.25 << "1,25";
        QTest::newRow("zero") << Russian << 0.0 << "0";
        // The sign of a negative zero is dropped, so "-0" is not shown.
        QTest::newRow("negative zero") << Russian << -0.0 << "0";
        QTest::newRow("negative") << Russian << -1.5 << "-1,5";
        QTest::newRow("no grouping") << Russian << 1234567.5 << "1234567,5";
        // The sum is stored as 0.30000000000000004; cut to 15 significant digits it is
        // 0.300000000000000, and the trailing zeros are not written.
        QTest::newRow("15 digits") << Russian << 0.1 + 0.2 << "0,3";
        QTest::newRow("a third") << Russian << 1.0 / 3.0 << "0,333333333333333";
        QTest::newRow("en") << English << 1.25 << "1.25";
        QTest::newRow("en no grouping") << English << 1234567.0 << "1234567";
        // The exponent form has a capital E, a sign and at least two digits, hence "E-07" in the
        // next row.
        QTest::newRow("exponent") << Russian << 1.5e20 << "1,5E+20";
        QTest::newRow("negative exponent") << Russian << -2.5e-7 << "-2,5E-07";
        // digits stay ASCII, as FormatMoney writes them and ParseNumber reads them
        QTest::newRow("locale with its own digits")
            << QLocale(QLocale::Arabic, QLocale::Egypt) << 1.25 << QStringLiteral("1\u066B25");
    }

    void doubleToText()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(DoubleToText(value, locale), expected);
    }

    void doubleToTextReadsBack_data()
    {
        QTest::addColumn<double>("value");
        // Covers the exponent form as well: 1.5e20 is written as "1,5E+20", which the parser has
        // to take back with its comma, capital E and plus sign.
        QTest::newRow("small") << 1e-7;
        QTest::newRow("large") << 1.5e20;
        QTest::newRow("negative large") << -2.5e300;
        QTest::newRow("fraction") << 1.125;
    }

    // What the dialog shows must be accepted again when the user applies it.
    void doubleToTextReadsBack()
    {
        QFETCH(double, value);
        const QString text = DoubleToText(value, Russian);
        // Checked apart from the value so that a refusal is reported with the text itself, rather
        // than as an unexplained 0.0 from TextToDouble.
        QVERIFY2(IsNumericText(text, Russian), qPrintable(text));
        QCOMPARE(TextToDouble(text, Russian), value);
    }

    void formatMoney_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("two decimals") << Russian << 1234.5 << "1234,50";
        QTest::newRow("zero") << Russian << 0.0 << "0,00";
        QTest::newRow("rounds to zero") << Russian << 0.004 << "0,00";
        // The sign is decided after rounding: -0.004 becomes zero and loses its minus, while
        // -0.005 further down becomes "-0,01" and keeps it.
        QTest::newRow("negative rounds to zero") << Russian << -0.004 << "0,00";
        QTest::newRow("negative zero") << Russian << -0.0 << "0,00";
        QTest::newRow("no grouping") << Russian << 1234567.891 << "1234567,89";
        QTest::newRow("negative") << Russian << -1.5 << "-1,50";
        QTest::newRow("rounds up") << Russian << 734.904 << "734,90";
        QTest::newRow("rounds half cent up") << Russian << 1789.2576 << "1789,26";
        QTest::newRow("below one") << Russian << 0.5 << "0,50";
        QTest::newRow("en") << English << 1234567.5 << "1234567.50";
        // as a spreadsheet rounds: to 15 significant digits, then half a kopeck away from zero
        QTest::newRow("exact tie") << Russian << 0.125 << "0,13";
        QTest::newRow("negative exact tie") << Russian << -0.125 << "-0,13";
        // 2.675 is stored as about 2.6749999999999998, which plain rounding would take down to
        // 2,67. Rounded to 15 digits first it is 2.67500000000000, a tie, and goes up to 2,68.
        QTest::newRow("stored just below a tie") << Russian << 2.675 << "2,68";
        QTest::newRow("stored just below, small") << Russian << 1.005 << "1,01";
        QTest::newRow("stored just below, a price") << Russian << 979.695 << "979,70";
        QTest::newRow("half a kopeck below zero") << Russian << -0.005 << "-0,01";
        // These 15 digits survive the first rounding, so the value stays below the tie and goes
        // down. The next row has 16 digits, becomes 0.125000000000000 in the first rounding and so
        // goes up.
        QTest::newRow("below a tie in 15 digits") << Russian << 2.67499999999999 << "2,67";
        QTest::newRow("a tie in 15 digits") << Russian << 0.1249999999999999 << "0,13";
        QTest::newRow("carries into rubles") << Russian << 9.995 << "10,00";
        QTest::newRow("carries into a new digit") << Russian << 999999.995 << "1000000,00";
        // Money is written out in full at this size, where DoubleToText switches to an exponent.
        QTest::newRow("large") << Russian << 1e20 << "100000000000000000000,00";
        QTest::newRow("tiny") << Russian << 1e-300 << "0,00";
    }

    void formatMoney()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatMoney(value, locale), expected);
    }

    void trimSpaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both ends") << "  2 "
                                   << "2";
        QTest::newRow("inner kept") << " 1 2 "
                                    << "1 2";
        // A tab is not trimmed and also shields what follows it, in line with the parser's refusal
        // of "\t1".
        QTest::newRow("tab kept") << "\t2 "
                                  << "\t2";
        QTest::newRow("blanks alone") << "   "
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void trimSpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TrimSpaces(text), expected);
    }

    void fix()
    {
        QCOMPARE(Fix(2.7), 2.0);
        // Cuts towards zero; rounding down would give -3 here.
        QCOMPARE(Fix(-2.7), -2.0);
        QCOMPARE(Fix(0.999), 0.0);
    }
};

// Runs the slots without creating an application object. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestNumericText)
#include "test_numeric_text.moc"
