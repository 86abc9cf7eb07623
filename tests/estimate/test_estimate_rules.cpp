/*
 * Checks CalcEstimate from the typed texts to the printed price, for the three kinds AUPS, SO and
 * OS. Small builders make an EstimateInput that is valid for one kind, and the data rows change
 * one thing at a time and expect a price, a named faulty field or a refused coefficient. Other
 * tests look at the recorded steps behind a price, and at SameInputsFor and ChangedInputsFor,
 * which tell whether a price is out of date and why. Most tests pass the Russian locale
 * explicitly; the one for the default locale changes that global setting and puts it back.
 */
#include "estimate_rules.h"
#include "russian_locale.h"

#include <QTest>
#include <cmath>
#include <limits>

// QFETCH and addColumn carry values through QVariant, so each type used as a column has to be
// declared as a metatype before the test class uses it.
Q_DECLARE_METATYPE(EstimateKind)
Q_DECLARE_METATYPE(EstimateInput)
Q_DECLARE_METATYPE(InputField)
Q_DECLARE_METATYPE(EstimateOption)

namespace {

// The flags come in the order impulse, manual, linear, and all are bool, so swapping two of them
// still compiles and only shows as a wrong price. A coefficient of 1 leaves the price as the other
// factors make it.
EstimateInput aups(const QString &area, const QString &platforms, bool impulse = false, bool manual = false,
                   bool linear = false)
{
    EstimateInput in;
    in.areaText = area;
    in.platformsText = platforms;
    in.impulse = impulse;
    in.manualDetectors = manual;
    in.linearDetectors = linear;
    in.kInf = 1.0;
    return in;
}

// What the window reads for all three kinds at once, as at start-up.
EstimateInput everyField()
{
    // Every text here can be read by its kind, and both lists stand at their first setting, which
    // adds no step. Tests can therefore take this input as the plain price and put down any
    // difference to the one thing they change.
    EstimateInput in = aups("50", "0");
    in.warningTypeText = QStringLiteral("1");
    in.modesCountText = QStringLiteral("0");
    in.protectionLinesText = QStringLiteral("1");
    return in;
}

EstimateInput so(const QString &area, const QString &type, bool zones = false, bool noProject = false)
{
    EstimateInput in;
    in.areaText = area;
    in.platformsText = QStringLiteral("abc"); // SO never reads it
    in.warningTypeText = type;
    in.evacuationZones = zones;
    in.noEvacuationProject = noProject;
    in.kInf = 1.0;
    return in;
}

// The count defaults to a readable "0" because OS parses it even when severalModes is off; an
// unreadable text would turn a plain row into a ModesCount error.
EstimateInput os(const QString &area, const QString &lines, bool severalModes = false,
                 const QString &modes = QStringLiteral("0"))
{
    EstimateInput in;
    in.areaText = area;
    in.protectionLinesText = lines;
    in.severalModes = severalModes;
    in.modesCountText = modes;
    in.kInf = 1.0;
    return in;
}

// Takes the input by value and returns the changed copy, so a row can wrap any builder's result
// without touching another row.
EstimateInput withKInf(EstimateInput in, double kInf)
{
    in.kInf = kInf;
    return in;
}

} // namespace

class TestEstimateRules : public QObject
{
    Q_OBJECT

private slots:
    void results_data()
    {
        QTest::addColumn<EstimateKind>("kind");
        QTest::addColumn<EstimateInput>("input");
        QTest::addColumn<QString>("expected");
        const auto A = EstimateKind::AUPS, S = EstimateKind::SO, O = EstimateKind::OS;

        // 0.6 × 0.9 × 1.18 × 1000
        QTest::newRow("AUPS plain") << A << aups("50", "0") << "637,20 руб.";
        // the sum 110 m² is in band 2: 0.692 × 1062
        QTest::newRow("AUPS platforms added") << A << aups("50", "60") << "734,90 руб.";
        // Each flag multiplies the plain 637.20: by 1.5 for impulse, 1.15 for manual and 1.2 for
        // linear detectors.
        QTest::newRow("AUPS impulse") << A << aups("50", "0", true) << "955,80 руб.";
        QTest::newRow("AUPS manual") << A << aups("50", "0", false, true) << "732,78 руб.";
        QTest::newRow("AUPS linear") << A << aups("50", "0", false, false, true) << "764,64 руб.";
        // 1.152 × 1.5 × 1.15 × 1.2 × 1062 = 2532.48768
        QTest::newRow("AUPS all flags") << A << aups("1000", "0", true, true, true) << "2532,49 руб.";
        QTest::newRow("AUPS K_inf") << A << withKInf(aups("50", "0"), 1.25) << "796,50 руб.";
        // The two areas are added before the band is looked up: 99,5 + 0,5 = 100 is still band 1,
        // so the price equals the plain one.
        QTest::newRow("AUPS decimal comma") << A << aups("99,5", "0,5") << "637,20 руб.";
        QTest::newRow("AUPS zero") << A << aups("0", "0") << "0,00 руб.";
        // A zero coefficient gives a zero price here and no error, although IsUsableCoefficient
        // refuses zero. The two answers are pinned separately.
        QTest::newRow("AUPS K_inf zero") << A << withKInf(aups("50", "0"), 0.0) << "0,00 руб.";

        // The base at 100 is 0.48, so type 1 costs 0.48 × 1062 = 509.76. Types 2 to 5 multiply it
        // by 1.2, 1.4, 1.6 and 1.8: type 4 gives 815.616, printed as 815,62.
        QTest::newRow("SO type 1") << S << so("100", "1") << "509,76 руб.";
        QTest::newRow("SO type 2") << S << so("100", "2") << "611,71 руб.";
        QTest::newRow("SO type 3") << S << so("100", "3") << "713,66 руб.";
        QTest::newRow("SO type 4") << S << so("100", "4") << "815,62 руб.";
        // 0.48 × 1.8 × 1.3 × 1.5 × 1062 = 1789.2576
        QTest::newRow("SO type 5 both flags") << S << so("100", "5", true, true) << "1789,26 руб.";
        QTest::newRow("SO zones") << S << so("100", "1", true) << "662,69 руб.";
        QTest::newRow("SO no project") << S << so("100", "1", false, true) << "764,64 руб.";
        QTest::newRow("SO zero") << S << so("0", "1") << "0,00 руб.";

        // 0.54 × 1062 = 573.48 for one line; two lines multiply it by 1.2 and three by 1.3.
        QTest::newRow("OS one line") << O << os("100", "1") << "573,48 руб.";
        QTest::newRow("OS two lines") << O << os("100", "2") << "688,18 руб.";
        QTest::newRow("OS three lines") << O << os("100", "3") << "745,52 руб.";
        // base 0 plus 2 × 1.1
        QTest::newRow("OS modes on zero area") << O << os("0", "1", true, "2") << "2336,40 руб.";
        // (0.702 + 3 × 1.1) × 1062
        QTest::newRow("OS lines then modes") << O << os("100", "3", true, "3") << "4250,12 руб.";
        // With severalModes off the count adds nothing, but it must still be a readable number;
        // see the matching row in `inputErrors_data`.
        QTest::newRow("OS count ignored when off") << O << os("100", "1", false, "5") << "573,48 руб.";
        // A half goes to the even neighbour, so 2,5 counts as 2 modes and costs the same as the
        // zero-area row with "2". Rounding halves up would make it 3 modes.
        QTest::newRow("OS count rounds to even") << O << os("0", "1", true, "2,5") << "2336,40 руб.";
        QTest::newRow("OS zero") << O << os("0", "1") << "0,00 руб.";
    }

    void results()
    {
        QFETCH(EstimateKind, kind);
        QFETCH(EstimateInput, input);
        QFETCH(QString, expected);

        // The locale is passed explicitly, so the result doesn't hang on the default locale of the
        // machine that runs the test.
        const EstimateResult result = CalcEstimate(kind, input, Russian);
        QVERIFY(result.ok());
        QCOMPARE(result.text, expected);
    }

    // The window passes no locale: each press follows the default one, also
    // after it changed.
    void followsTheDefaultLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ru") << Russian << "50,5"
                            << "637,20 руб.";
        QTest::newRow("en") << QLocale(QLocale::English, QLocale::UnitedStates) << "50.5"
                            << "637.20 руб.";
        // The same case as the first row, after an English one: a locale remembered from the first
        // or the previous call would fail in one of these rows.
        QTest::newRow("ru again") << Russian << "50,5"
                                  << "637,20 руб.";
        QTest::newRow("de") << QLocale(QLocale::German, QLocale::Germany) << "50,5"
                            << "637,20 руб.";
        QTest::newRow("C") << QLocale::c() << "50.5"
                           << "637.20 руб.";
    }

    void followsTheDefaultLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, area);
        QFETCH(QString, expected);
        // A default-constructed QLocale is a copy of the current default, so it has to be taken
        // before setDefault.
        const QLocale before;
        QLocale::setDefault(locale);
        const EstimateResult result = CalcEstimate(EstimateKind::AUPS, aups(area, "0"));
        // The default goes back before the checks, because a failed QVERIFY or QCOMPARE returns at
        // once and would leave the changed locale to the tests that follow.
        QLocale::setDefault(before);
        QVERIFY(result.ok());
        QCOMPARE(result.text, expected);
    }

    void inputErrors_data()
    {
        QTest::addColumn<EstimateKind>("kind");
        QTest::addColumn<EstimateInput>("input");
        QTest::addColumn<InputField>("field");
        const auto A = EstimateKind::AUPS, S = EstimateKind::SO, O = EstimateKind::OS;

        QTest::newRow("AUPS area") << A << aups("abc", "0") << InputField::Area;
        QTest::newRow("AUPS platforms empty") << A << aups("10", "") << InputField::Platforms;
        // Both texts are bad here, and the error names only the first field in checking order.
        QTest::newRow("AUPS area checked first") << A << aups("", "x") << InputField::Area;
        // A plain space between the digits makes the number unreadable in the Russian locale; it
        // isn't skipped as a thousands separator.
        QTest::newRow("SO area") << S << so("1 000", "1") << InputField::Area;
        QTest::newRow("OS area checked first") << O << os("x", "1", true, "y") << InputField::Area;
        QTest::newRow("OS count empty") << O << os("10", "1", true, "") << InputField::ModesCount;
        // The count is parsed whether or not severalModes is on, so a bad text stops the estimate
        // even where its value wouldn't enter the price.
        QTest::newRow("OS count checked when off") << O << os("10", "1", false, "z") << InputField::ModesCount;
        // The count has to fit 16 signed bits, -32768 to 32767. A number outside that range is an
        // error of the field and isn't wrapped or clamped.
        QTest::newRow("OS count above 32767") << O << os("10", "1", true, "40000") << InputField::ModesCount;
        QTest::newRow("OS count below -32768") << O << os("10", "1", true, "-32769") << InputField::ModesCount;
        // results past the double range must not be shown as a figure
        QTest::newRow("AUPS sum overflows") << A << aups("1e308", "1e308") << InputField::Area;
        // with the largest coefficient, only an area beyond any real one overflows
        QTest::newRow("AUPS area overflows at the largest K_inf")
            << A << withKInf(aups("1e306", "0", true, true, true), MaxCoefficient) << InputField::Area;
        // the fields are checked before the coefficient
        QTest::newRow("AUPS area before K_inf") << A << withKInf(aups("abc", "0"), -5.0) << InputField::Area;
        QTest::newRow("OS count before K_inf")
            << O << withKInf(os("10", "1", true, ""), 1e308) << InputField::ModesCount;
    }

    void inputErrors()
    {
        QFETCH(EstimateKind, kind);
        QFETCH(EstimateInput, input);
        QFETCH(InputField, field);

        const EstimateResult result = CalcEstimate(kind, input, Russian);
        // A failed QVERIFY leaves the function, so `error` is only dereferenced below once the
        // result is known to hold one.
        QVERIFY(!result.ok());
        QCOMPARE(result.error->field, field);
        QCOMPARE(result.error->message, InputErrorMessage(FieldLabel(field)));
        // A failed estimate carries no price text, so a caller can't show a figure next to the
        // error.
        QVERIFY(result.text.isEmpty());
    }

    // A coefficient that cannot give a sensible price gives none, and the
    // error names the coefficient, never a field the user typed well.
    void unusableCoefficient_data()
    {
        QTest::addColumn<EstimateKind>("kind");
        QTest::addColumn<EstimateInput>("input");
        QTest::addColumn<QString>("shown");
        const auto A = EstimateKind::AUPS, S = EstimateKind::SO, O = EstimateKind::OS;
        const double infinity = std::numeric_limits<double>::infinity();
        // The limit is on the coefficient itself, not on the product: 637.2 × 1e306 would still
        // fit a double, yet it is refused.
        QTest::newRow("AUPS 1e308") << A << withKInf(aups("50", "0"), 1e308) << "1E+308";
        QTest::newRow("AUPS huge K_inf") << A << withKInf(aups("50", "0"), 1e306) << "1E+306";
        QTest::newRow("SO huge K_inf") << S << withKInf(so("50", "5", true, true), 1e306) << "1E+306";
        QTest::newRow("OS huge K_inf") << O << withKInf(os("50", "1"), 1e306) << "1E+306";
        QTest::newRow("just above the largest") << A << withKInf(aups("50", "0"), 1000000.5) << "1000000,5";
        QTest::newRow("AUPS negative") << A << withKInf(aups("50", "0"), -5.0) << "-5";
        QTest::newRow("SO negative") << S << withKInf(so("50", "1"), -5.0) << "-5";
        QTest::newRow("OS negative, modes added") << O << withKInf(os("50", "1", true, "3"), -5.0) << "-5";
        // The sign alone decides. The product would round to zero kopecks, so a check on the
        // printed price would miss it.
        QTest::newRow("tiny negative") << A << withKInf(aups("50", "0"), -1e-300) << "-1E-300";
        QTest::newRow("infinite") << A << withKInf(aups("50", "0"), infinity) << "inf";
        QTest::newRow("not a number") << A << withKInf(aups("50", "0"), std::nan("")) << "nan";
    }

    void unusableCoefficient()
    {
        QFETCH(EstimateKind, kind);
        QFETCH(EstimateInput, input);
        QFETCH(QString, shown);

        const EstimateResult result = CalcEstimate(kind, input, Russian);
        QVERIFY(!result.ok());
        QCOMPARE(result.error->field, InputField::Coefficient);
        // The whole wording is pinned. The refused value follows the Russian locale, as in
        // 1000000,5, while the limit is written without group separators.
        QCOMPARE(result.error->message,
                 QStringLiteral("С коэффициентом инфляции %1 цену не рассчитать: коэффициент инфляции должен "
                                "быть больше 0 и не больше 1000000.")
                     .arg(shown));
        QVERIFY(result.text.isEmpty());
    }

    void usableCoefficients_data()
    {
        QTest::addColumn<double>("kInf");
        QTest::addColumn<bool>("usable");
        QTest::newRow("one") << 1.0 << true;
        QTest::newRow("the largest") << MaxCoefficient << true;
        QTest::newRow("smallest positive") << std::numeric_limits<double>::denorm_min() << true;
        // nextafter gives the very next double above the limit, so this row and "the largest" pin
        // the bound as inclusive to the last bit.
        QTest::newRow("above the largest") << std::nextafter(MaxCoefficient, 2 * MaxCoefficient) << false;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("negative") << -1.0 << false;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << false;
        // NaN compares false with everything, so a check that only rejects values that are too
        // small or too large would let it through.
        QTest::newRow("not a number") << std::nan("") << false;
    }

    void usableCoefficients()
    {
        QFETCH(double, kInf);
        QFETCH(bool, usable);
        QCOMPARE(IsUsableCoefficient(kInf), usable);
    }

    // The dearest price of the table, every option on, at the largest
    // coefficient: a price, not an overflow.
    void largestCoefficientGivesAPrice()
    {
        const EstimateResult result =
            CalcEstimate(EstimateKind::AUPS, withKInf(aups("25000", "0", true, true, true), MaxCoefficient), Russian);
        QVERIFY(result.ok());
        // 7.256 × 1.5 × 1.15 × 1.2 × 1062 × 1000000 is about 1.595e10, just under this bound.
        QVERIFY(result.steps.rubles < 1.7e10);
    }

    void messages_data()
    {
        QTest::addColumn<InputField>("field");
        QTest::addColumn<QString>("message");
        // The texts are what the user sees and contain the field's label, so rewording a label has
        // to be matched here.
        QTest::newRow("area")
            << InputField::Area
            << "Ошибка ввода данных в поле 'Защищаемая установкой пожарной сигнализации площадь объекта'";
        QTest::newRow("platforms")
            << InputField::Platforms
            << "Ошибка ввода данных в поле 'Площадь технологических площадок, фальполов, фальшпотолков'";
        QTest::newRow("modes") << InputField::ModesCount
                               << "Ошибка ввода данных в поле 'Количество режимов (объектов)'";
    }

    void messages()
    {
        QFETCH(InputField, field);
        QFETCH(QString, message);
        QCOMPARE(InputErrorMessage(FieldLabel(field)), message);
    }

    void stepsOfAups()
    {
        const EstimateResult r =
            CalcEstimate(EstimateKind::AUPS, withKInf(aups("50", "60", true, false, true), 1.1), Russian);
        QVERIFY(r.ok());
        const EstimateSteps &s = r.steps;
        QCOMPARE(s.protectedArea, 50.0);
        QCOMPARE(s.platformsArea, 60.0);
        // 50 + 60 = 110 lies in band 2, although each area alone would be in band 1.
        QCOMPARE(s.areaUsed, 110.0);
        QCOMPARE(s.base.band, 2);
        QCOMPARE(s.base.price, 0.692);
        // Only options in force leave a step, so manual detectors, which are off, are missing. The
        // size is checked first because the lines below index into the list.
        QCOMPARE(s.factors.size(), 2);
        QCOMPARE(s.factors[0].option, EstimateOption::Impulse);
        QCOMPARE(s.factors[0].factor, 1.5);
        // priceAfter is the running price: 0.692 × 1.5 = 1.038, then 1.038 × 1.2 = 1.2456. The
        // last one equals priceThousands, which doesn't yet include the common factors or the
        // coefficient.
        QCOMPARE(s.factors[0].priceAfter, 1.038);
        QCOMPARE(s.factors[1].option, EstimateOption::LinearDetectors);
        QCOMPARE(s.factors[1].priceAfter, 1.2456);
        QCOMPARE(s.priceThousands, 1.2456);
        QCOMPARE(s.kInf, 1.1);
        QCOMPARE(s.rubles, 1.2456 * 0.9 * 1.18 * 1.1 * 1000);
        QCOMPARE(r.text, QStringLiteral("1455,11 руб."));
    }

    void stepsOfOs()
    {
        const EstimateResult r = CalcEstimate(EstimateKind::OS, os("30000", "2", true, "4"), Russian);
        QVERIFY(r.ok());
        const EstimateSteps &s = r.steps;
        QCOMPARE(s.base.band, int(BasePrice::AboveTable));
        // 30000 is 5 whole thousands past 25000, so the base is 6.53 + 5 × 0.0972 = 7.016.
        QCOMPARE(s.base.wholeThousandsAbove, 5.0);
        // The modes are an addition, not a factor, so only the protection lines appear in this
        // list.
        QCOMPARE(s.factors.size(), 1);
        QCOMPARE(s.factors[0].option, EstimateOption::ProtectionLines);
        QCOMPARE(s.modesCount, 4);
        QVERIFY(s.modesAdded);
        // The modes are added after the multiplication: 7.016 × 1.2 + 4 × 1.1 = 12.8192. Adding
        // them first would scale them by 1.2 as well.
        QCOMPARE(s.priceThousands, (6.53 + 5 * 0.0972) * 1.2 + 4 * 1.1);
    }

    // A list's text counts as one of its settings only when it is that whole
    // number; anything else leaves the price as the first setting does.
    void listSettings_data()
    {
        QTest::addColumn<EstimateKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("setting"); // 0: no step
        QTest::addColumn<double>("factor");
        const auto S = EstimateKind::SO, O = EstimateKind::OS;
        QTest::newRow("SO 1") << S << "1" << 0 << 1.0;
        QTest::newRow("SO 2") << S << "2" << 2 << 1.2;
        // The number counts, not its spelling: "2,0" is setting 2, while "2,5" is not rounded to
        // one.
        QTest::newRow("SO 2,0") << S << "2,0" << 2 << 1.2;
        QTest::newRow("SO 5") << S << "5" << 5 << 1.8;
        QTest::newRow("SO 2,5") << S << "2,5" << 0 << 1.0;
        QTest::newRow("SO 6") << S << "6" << 0 << 1.0;
        QTest::newRow("SO 0") << S << "0" << 0 << 1.0;
        QTest::newRow("SO -2") << S << "-2" << 0 << 1.0;
        QTest::newRow("SO 1e300") << S << "1e300" << 0 << 1.0;
        // Unlike the area or the count, an unreadable list text is no error. The estimate succeeds
        // without a step.
        QTest::newRow("SO empty") << S << "" << 0 << 1.0;
        QTest::newRow("SO abc") << S << "abc" << 0 << 1.0;
        QTest::newRow("OS 3") << O << "3" << 3 << 1.3;
        QTest::newRow("OS 4") << O << "4" << 0 << 1.0;
    }

    void listSettings()
    {
        QFETCH(EstimateKind, kind);
        QFETCH(QString, text);
        QFETCH(int, setting);
        QFETCH(double, factor);
        EstimateInput in = everyField();
        (kind == EstimateKind::SO ? in.warningTypeText : in.protectionLinesText) = text;
        // The plain price comes from the same input with the list at its first setting, so the
        // ratio of the two prices is the list's factor alone.
        const EstimateResult plain = CalcEstimate(kind, everyField(), Russian);
        const EstimateResult r = CalcEstimate(kind, in, Russian);
        QVERIFY(r.ok());
        QCOMPARE(r.steps.priceThousands, plain.steps.priceThousands * factor);
        QCOMPARE(r.steps.factors.size(), setting == 0 ? 0 : 1);
        if (setting != 0) {
            QCOMPARE(r.steps.factors[0].option,
                     kind == EstimateKind::SO ? EstimateOption::WarningType : EstimateOption::ProtectionLines);
            QCOMPARE(r.steps.factors[0].setting, setting);
            QCOMPARE(r.steps.factors[0].factor, factor);
        }
    }

    // Each option in force is a step of its own kind's price and of no
    // other's, and puts only its own kind's price out of date.
    void everyOptionScalesItsKindAlone_data()
    {
        QTest::addColumn<EstimateOption>("option");
        QTest::addColumn<int>("setting"); // a list's; 0 for a flag, set
        // The rows are built from EstimateOptions itself, so an option added there is tested
        // without a new row here.
        for (const OptionRule &rule : EstimateOptions) {
            const int option = int(rule.option);
            if (!rule.isList()) {
                QTest::addRow("option %d", option) << rule.option << 0;
                continue;
            }
            // the first setting is the one every field starts with
            for (int setting = OptionRule::FirstSetting + 1; setting <= rule.lastSetting(); ++setting)
                QTest::addRow("option %d setting %d", option, setting) << rule.option << setting;
        }
    }

    void everyOptionScalesItsKindAlone()
    {
        QFETCH(EstimateOption, option);
        QFETCH(int, setting);
        const OptionRule &rule = RuleOf(option);
        EstimateInput in = everyField();
        // `setting` and `flag` are pointers to members of EstimateInput, which lets one body set
        // any option. A list takes its setting as text, a flag just true.
        if (rule.isList())
            in.*rule.setting = QString::number(setting);
        else
            in.*rule.flag = true;
        // The expected factor comes from the same rule the estimate uses, so this test proves that
        // the option reaches the right price. The figures themselves are pinned in `results_data`
        // and `listSettings_data`.
        const double factor = rule.isList() ? rule.factorOfSetting(setting) : rule.factor;
        for (EstimateKind kind : EveryKind) {
            const EstimateResult plain = CalcEstimate(kind, everyField(), Russian);
            const EstimateResult r = CalcEstimate(kind, in, Russian);
            QVERIFY(r.ok());
            // For another kind the option must change neither the price, nor the steps, nor the
            // answer of SameInputsFor.
            if (kind != rule.kind) {
                QCOMPARE(r.text, plain.text);
                QVERIFY(r.steps.factors.isEmpty());
                QVERIFY(SameInputsFor(kind, everyField(), in));
                continue;
            }
            QCOMPARE(r.steps.factors.size(), 1);
            QCOMPARE(r.steps.factors[0].option, option);
            QCOMPARE(r.steps.factors[0].setting, setting);
            QCOMPARE(r.steps.factors[0].factor, factor);
            QCOMPARE(r.steps.priceThousands, plain.steps.priceThousands * factor);
            QVERIFY(!SameInputsFor(kind, everyField(), in));
        }
    }

    // A price is out of date exactly when something its kind reads has changed.
    void sameInputs_data()
    {
        QTest::addColumn<EstimateKind>("kind");
        QTest::addColumn<EstimateInput>("changed");
        QTest::addColumn<bool>("same");

        // Applies one change to a fresh everyField(), so each input below differs from the
        // unchanged one in a single member.
        auto with = [](auto change) {
            EstimateInput in = everyField();
            change(in);
            return in;
        };
        // "50,0" is the same area as "50", yet it counts as changed: the texts are compared, not
        // the numbers they stand for.
        const EstimateInput area = with([](EstimateInput &in) { in.areaText = QStringLiteral("50,0"); });
        const EstimateInput kInf = with([](EstimateInput &in) { in.kInf = 1.25; });
        const EstimateInput platforms = with([](EstimateInput &in) { in.platformsText = QStringLiteral("1"); });
        const EstimateInput impulse = with([](EstimateInput &in) { in.impulse = true; });
        const EstimateInput linear = with([](EstimateInput &in) { in.linearDetectors = true; });
        const EstimateInput type = with([](EstimateInput &in) { in.warningTypeText = QStringLiteral("2"); });
        const EstimateInput noProject = with([](EstimateInput &in) { in.noEvacuationProject = true; });
        // severalModes stays off here, so the count wouldn't alter the OS price, but OS reads the
        // field and its price counts as out of date.
        const EstimateInput modes = with([](EstimateInput &in) { in.modesCountText = QStringLiteral("3"); });
        const EstimateInput lines = with([](EstimateInput &in) { in.protectionLinesText = QStringLiteral("3"); });
        const EstimateInput several = with([](EstimateInput &in) { in.severalModes = true; });

        QTest::newRow("AUPS unchanged") << EstimateKind::AUPS << everyField() << true;
        QTest::newRow("AUPS area") << EstimateKind::AUPS << area << false;
        QTest::newRow("AUPS coefficient") << EstimateKind::AUPS << kInf << false;
        QTest::newRow("AUPS platforms") << EstimateKind::AUPS << platforms << false;
        QTest::newRow("AUPS impulse") << EstimateKind::AUPS << impulse << false;
        QTest::newRow("AUPS linear") << EstimateKind::AUPS << linear << false;
        QTest::newRow("AUPS ignores SO type") << EstimateKind::AUPS << type << true;
        QTest::newRow("AUPS ignores OS modes") << EstimateKind::AUPS << modes << true;
        QTest::newRow("SO area") << EstimateKind::SO << area << false;
        QTest::newRow("SO coefficient") << EstimateKind::SO << kInf << false;
        QTest::newRow("SO type") << EstimateKind::SO << type << false;
        QTest::newRow("SO no project") << EstimateKind::SO << noProject << false;
        QTest::newRow("SO ignores platforms") << EstimateKind::SO << platforms << true;
        QTest::newRow("SO ignores OS lines") << EstimateKind::SO << lines << true;
        QTest::newRow("OS area") << EstimateKind::OS << area << false;
        QTest::newRow("OS coefficient") << EstimateKind::OS << kInf << false;
        QTest::newRow("OS modes") << EstimateKind::OS << modes << false;
        QTest::newRow("OS lines") << EstimateKind::OS << lines << false;
        QTest::newRow("OS several modes") << EstimateKind::OS << several << false;
        QTest::newRow("OS ignores platforms") << EstimateKind::OS << platforms << true;
        QTest::newRow("OS ignores AUPS impulse") << EstimateKind::OS << impulse << true;
    }

    void sameInputs()
    {
        QFETCH(EstimateKind, kind);
        QFETCH(EstimateInput, changed);
        QFETCH(bool, same);
        QCOMPARE(SameInputsFor(kind, everyField(), changed), same);
        // The comparison must give the same answer with its arguments swapped.
        QCOMPARE(SameInputsFor(kind, changed, everyField()), same);
    }

    // Each change a kind reads is named once, in its group's order, and
    // nothing of another kind's column is.
    void changedInputsAreNamed()
    {
        EstimateInput now = everyField();
        now.kInf = 1.25;
        now.areaText = QStringLiteral("5200");
        now.platformsText = QStringLiteral("5");
        now.linearDetectors = true;
        // Set after linearDetectors, yet expected before it below: the order of the result comes
        // from the option group, not from the order of the changes.
        now.impulse = true;
        now.warningTypeText = QStringLiteral("3"); // СОУЭ's
        now.severalModes = true;                   // ОС's
        now.modesCountText = QStringLiteral("2");  // ОС's
        // This local hides the builder of the same name, as `os` does below, so neither builder
        // can be called in the rest of the body.
        const InputChanges aups = ChangedInputsFor(EstimateKind::AUPS, everyField(), now);
        // The coefficient comes last, after the kind's own fields. The extra parentheses keep the
        // macro from splitting the braced list at its commas.
        QCOMPARE(aups.fields,
                 (QVarLengthArray<InputField, 4>{InputField::Area, InputField::Platforms, InputField::Coefficient}));
        QCOMPARE(aups.options,
                 (QVarLengthArray<EstimateOption, 3>{EstimateOption::Impulse, EstimateOption::LinearDetectors}));
        QVERIFY(!aups.severalModes);
        const InputChanges os = ChangedInputsFor(EstimateKind::OS, everyField(), now);
        QCOMPARE(os.fields,
                 (QVarLengthArray<InputField, 4>{InputField::Area, InputField::ModesCount, InputField::Coefficient}));
        QVERIFY(os.options.isEmpty());
        // severalModes is no EstimateOption, so its change is reported by a flag of its own while
        // `options` stays empty.
        QVERIFY(os.severalModes);
        QVERIFY(ChangedInputsFor(EstimateKind::SO, everyField(), everyField()).none());
    }
};

QTEST_APPLESS_MAIN(TestEstimateRules)
#include "test_estimate_rules.moc"
