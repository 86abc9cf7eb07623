#include "estimate_rules.h"
#include "russian_locale.h"

#include <QTest>
#include <charconv>
#include <string>

Q_DECLARE_METATYPE(EstimateInput)

// Every price's kopecks are those an estimator gets by hand, or with a
// spreadsheet's ROUND: the exact decimal product of the table's price, the
// factors and the coefficient, rounded half a kopeck away from zero.
namespace {

// A decimal number held exactly: units / 10^scale.
struct Exact {
    __int128 units = 0;
    int scale = 0;
};

__int128 powerOfTen(int exponent)
{
    __int128 power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// The decimal a short double was written as (7.256, 1.18, 0.108): its
// shortest text that reads back as the same double.
Exact exactOf(double value)
{
    char text[64];
    const auto end = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed).ptr;
    Exact exact;
    bool afterPoint = false;
    for (const char *c = text; c != end; ++c) {
        if (*c == '.') {
            afterPoint = true;
            continue;
        }
        exact.units = exact.units * 10 + (*c - '0');
        exact.scale += afterPoint ? 1 : 0;
    }
    return exact;
}

Exact times(Exact a, Exact b)
{
    return {a.units * b.units, a.scale + b.scale};
}

Exact plus(Exact a, Exact b)
{
    const int scale = std::max(a.scale, b.scale);
    return {a.units * powerOfTen(scale - a.scale) + b.units * powerOfTen(scale - b.scale), scale};
}

// «979,70 руб.» for 979.695: half a kopeck goes up.
QString roubles(Exact value)
{
    __int128 kopecks = value.units;
    if (value.scale <= 2) {
        kopecks *= powerOfTen(2 - value.scale);
    } else {
        const __int128 unit = powerOfTen(value.scale - 2);
        const __int128 rest = kopecks % unit;
        kopecks = kopecks / unit + (2 * rest >= unit ? 1 : 0);
    }
    const auto whole = qint64(kopecks / 100);
    const auto cents = int(kopecks % 100);
    return QStringLiteral("%1,%2 руб.").arg(whole).arg(cents, 2, 10, QLatin1Char('0'));
}

// The price the rules describe, worked out in exact decimals from the
// steps the estimate took.
QString byHand(const EstimateSteps &steps)
{
    Exact price = exactOf(steps.base.price);
    for (const AppliedFactor &applied : steps.factors)
        price = times(price, exactOf(applied.factor));
    if (steps.modesAdded)
        price = plus(price, times(exactOf(double(steps.modesCount)), exactOf(AdditionPerMode)));
    for (const double factor : {CommonFactorFirst, CommonFactorSecond, steps.kInf, RublesPerThousand})
        price = times(price, exactOf(factor));
    return roubles(price);
}

EstimateInput inputOf(const QString &area, double kInf, int options)
{
    EstimateInput in;
    in.areaText = area;
    in.platformsText = QStringLiteral("0");
    in.impulse = options & 1;
    in.manualDetectors = options & 2;
    in.linearDetectors = options & 4;
    in.warningTypeText = QString::number(1 + options % 5);
    in.evacuationZones = options & 1;
    in.noEvacuationProject = options & 2;
    in.protectionLinesText = QString::number(1 + options % 3);
    in.severalModes = options & 4;
    in.modesCountText = QString::number(options);
    in.kInf = kInf;
    return in;
}

} // namespace

class TestMoneyRounding : public QObject
{
    Q_OBJECT

private slots:
    void kopecksAreThoseOfAHandCalculation_data()
    {
        QTest::addColumn<double>("kInf");
        for (const double kInf : {1.0, 1.025, 1.07, 1.1, 1.15, 1.25, 1.333, 0.97, 2.5, 3.125})
            QTest::addRow("K_inf %s", qPrintable(QString::number(kInf))) << kInf;
    }

    // Every band of every kind, with every mix of options.
    void kopecksAreThoseOfAHandCalculation()
    {
        QFETCH(double, kInf);
        const QStringList areas{"0,5",   "1",     "10",    "50",    "75",    "100",   "150",   "250",
                                "400",   "650",   "1000",  "1700",  "2500",  "4200",  "6000",  "8500",
                                "12000", "16500", "20000", "25000", "26000", "31500", "77777", "123456"};
        for (const EstimateKind kind : EveryKind) {
            for (const QString &area : areas) {
                for (int options = 0; options < 8; ++options) {
                    const EstimateResult result = CalcEstimate(kind, inputOf(area, kInf, options), Russian);
                    QVERIFY(result.ok());
                    QCOMPARE(result.text, byHand(result.steps));
                }
            }
        }
    }

    void tiesGoUp_data()
    {
        QTest::addColumn<EstimateInput>("input");
        QTest::addColumn<QString>("price");
        // 0,675 × 1,5 × 0,9 × 1,18 × 1,025 × 1000 is 979,695 exactly; the double is 979,69499999…
        EstimateInput impulse = inputOf(QStringLiteral("50"), 1.025, 1);
        impulse.manualDetectors = impulse.linearDetectors = false;
        QTest::newRow("АУПС 50 м², impulse, 1,025") << impulse << "979,70 руб.";
    }

    void tiesGoUp()
    {
        QFETCH(EstimateInput, input);
        QFETCH(QString, price);
        const EstimateResult result = CalcEstimate(EstimateKind::AUPS, input, Russian);
        QCOMPARE(result.text, price);
        QCOMPARE(byHand(result.steps), price);
    }
};

QTEST_GUILESS_MAIN(TestMoneyRounding)
#include "test_money_rounding.moc"
