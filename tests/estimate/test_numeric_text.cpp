#include "numeric_text.h"

#include <QTest>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint16>)

namespace {
const QLocale Russian(QLocale::Russian, QLocale::Russia);
const QLocale English(QLocale::English, QLocale::UnitedStates);
}

class TestNumericText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(Russian); }

    void parse_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("expected");
        const std::optional<double> no;

        QTest::newRow("empty") << Russian << "" << no;
        QTest::newRow("blanks alone") << Russian << "   " << no;
        QTest::newRow("blanks around") << Russian << " 12 " << std::optional(12.0);
        QTest::newRow("comma decimal") << Russian << "0,5" << std::optional(0.5);
        QTest::newRow("dot accepted too") << Russian << "0.5" << std::optional(0.5);
        QTest::newRow("leading separator") << Russian << ",5" << std::optional(0.5);
        QTest::newRow("trailing separator") << Russian << "5," << std::optional(5.0);
        QTest::newRow("separator alone") << Russian << "," << no;
        QTest::newRow("two separators") << Russian << "1,2,3" << no;
        QTest::newRow("comma and dot") << Russian << "1,2.3" << no;
        QTest::newRow("minus") << Russian << "-3,5" << std::optional(-3.5);
        QTest::newRow("plus") << Russian << "+2" << std::optional(2.0);
        QTest::newRow("sign alone") << Russian << "-" << no;
        QTest::newRow("sign after blank") << Russian << "- 2" << no;
        QTest::newRow("two signs") << Russian << "--2" << no;
        QTest::newRow("exponent") << Russian << "1e3" << std::optional(1000.0);
        QTest::newRow("exponent with decimals") << Russian << "1,5E-2" << std::optional(0.015);
        QTest::newRow("exponent without digits") << Russian << "1e" << no;
        QTest::newRow("exponent alone") << Russian << "e5" << no;
        QTest::newRow("grouped with blank") << Russian << "1 000" << no;
        QTest::newRow("grouped with nbsp") << Russian << QStringLiteral("1\u00a0000") << no;
        QTest::newRow("nan") << Russian << "nan" << no;
        QTest::newRow("inf") << Russian << "inf" << no;
        QTest::newRow("too large") << Russian << "1e999" << no;
        QTest::newRow("too small, not zero") << Russian << "1e-400" << no;
        QTest::newRow("subnormal") << Russian << "4e-320" << std::optional(4e-320);
        QTest::newRow("zero with long exponent") << Russian << "0e-999" << std::optional(0.0);
        QTest::newRow("largest double") << Russian << "1,7976931348623157e308"
                                        << std::optional(std::numeric_limits<double>::max());
        QTest::newRow("word") << Russian << "abc" << no;
        QTest::newRow("number then word") << Russian << "12abc" << no;
        QTest::newRow("hex") << Russian << "0x10" << no;
        QTest::newRow("tab is not a blank") << Russian << "\t1" << no;
        QTest::newRow("arabic-indic digits") << Russian << QStringLiteral("\u0661\u0662") << no;
        QTest::newRow("long zeros") << Russian << QString(300, u'0') + "1" << std::optional(1.0);

        QTest::newRow("en: dot") << English << "0.5" << std::optional(0.5);
        QTest::newRow("en: comma is grouping") << English << "0,5" << no;
        QTest::newRow("en: grouped") << English << "1,000" << no;
        QTest::newRow("en: blanks") << English << " -1.25e1 " << std::optional(-12.5);
    }

    void parse()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, expected);

        QCOMPARE(ParseNumber(text, locale), expected);
        QCOMPARE(IsNumericText(text, locale), expected.has_value());
        QCOMPARE(TextToDouble(text, locale), expected.value_or(0.0));
    }

    void usesDefaultLocale()
    {
        QVERIFY(IsNumericText(QStringLiteral("1,25")));
        QCOMPARE(TextToDouble(QStringLiteral("1,25")), 1.25);
    }

    void toInt16_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint16>>("expected");
        const std::optional<qint16> no;

        QTest::newRow("2,5 to even") << "2,5" << std::optional<qint16>(2);
        QTest::newRow("3,5 to even") << "3,5" << std::optional<qint16>(4);
        QTest::newRow("-2,5 to even") << "-2,5" << std::optional<qint16>(-2);
        QTest::newRow("rounds up") << "2,51" << std::optional<qint16>(3);
        QTest::newRow("rounds down") << "2,49" << std::optional<qint16>(2);
        QTest::newRow("max") << "32767" << std::optional<qint16>(32767);
        QTest::newRow("just under max + 0.5") << "32767,4" << std::optional<qint16>(32767);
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
        QTest::newRow("negative zero") << Russian << -0.0 << "0";
        QTest::newRow("negative") << Russian << -1.5 << "-1,5";
        QTest::newRow("no grouping") << Russian << 1234567.5 << "1234567,5";
        QTest::newRow("15 digits") << Russian << 0.1 + 0.2 << "0,3";
        QTest::newRow("a third") << Russian << 1.0 / 3.0 << "0,333333333333333";
        QTest::newRow("en") << English << 1.25 << "1.25";
        QTest::newRow("en no grouping") << English << 1234567.0 << "1234567";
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
        QTest::newRow("negative rounds to zero") << Russian << -0.004 << "0,00";
        QTest::newRow("negative zero") << Russian << -0.0 << "0,00";
        QTest::newRow("no grouping") << Russian << 1234567.891 << "1234567,89";
        QTest::newRow("negative") << Russian << -1.5 << "-1,50";
        QTest::newRow("rounds up") << Russian << 734.904 << "734,90";
        QTest::newRow("rounds half cent up") << Russian << 1789.2576 << "1789,26";
        QTest::newRow("below one") << Russian << 0.5 << "0,50";
        QTest::newRow("en") << English << 1234567.5 << "1234567.50";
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
        QTest::newRow("both ends") << "  2 " << "2";
        QTest::newRow("inner kept") << " 1 2 " << "1 2";
        QTest::newRow("tab kept") << "\t2 " << "\t2";
        QTest::newRow("blanks alone") << "   " << "";
        QTest::newRow("empty") << "" << "";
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
        QCOMPARE(Fix(-2.7), -2.0);
        QCOMPARE(Fix(0.999), 0.0);
    }
};

QTEST_APPLESS_MAIN(TestNumericText)
#include "test_numeric_text.moc"
