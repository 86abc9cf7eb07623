/*
 * Checks the base price table: the band an area falls in, the price each kind gets there, and how
 * prices grow past the last band. The rows of `lookup_data` sit on and just past the band bounds,
 * and `lookup` runs once per row. Two more tests walk BasePriceRows() directly, one for the ratio
 * between the kinds' prices, one for the order of the bounds. The tests share no state, so their
 * order doesn't matter.
 */
#include "base_prices.h"

#include <QTest>
#include <cmath>

Q_DECLARE_METATYPE(EstimateKind)

class TestBasePrices : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data()
    {
        QTest::addColumn<EstimateKind>("kind");
        QTest::addColumn<double>("area");
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("price");
        const auto A = EstimateKind::AUPS, S = EstimateKind::SO, O = EstimateKind::OS;

        // A band includes its upper bound: 100 is still band 1 at 0.6, while 100.5 is band 2 at
        // 0.692.
        QTest::newRow("AUPS 1") << A << 1.0 << 1 << 0.6;
        QTest::newRow("AUPS 100") << A << 100.0 << 1 << 0.6;
        QTest::newRow("AUPS 100.5") << A << 100.5 << 2 << 0.692;
        QTest::newRow("SO 200") << S << 200.0 << 2 << 0.554;
        QTest::newRow("SO 200.01") << S << 200.01 << 3 << 0.656;
        QTest::newRow("OS 400") << O << 400.0 << 3 << 0.738;
        QTest::newRow("OS 400.01") << O << 400.01 << 4 << 0.875;
        QTest::newRow("AUPS 700") << A << 700.0 << 4 << 0.972;
        QTest::newRow("OS 700.01") << O << 700.01 << 5 << 1.038;
        QTest::newRow("OS 1000") << O << 1000.0 << 5 << 1.038;
        QTest::newRow("SO 1000.01") << S << 1000.01 << 6 << 1.843;
        QTest::newRow("AUPS 2000") << A << 2000.0 << 6 << 2.304;
        QTest::newRow("AUPS 2000.01") << A << 2000.01 << 7 << 2.996;
        QTest::newRow("SO 3000") << S << 3000.0 << 7 << 2.397;
        QTest::newRow("SO 3000.01") << S << 3000.01 << 8 << 2.949;
        QTest::newRow("OS 5000") << O << 5000.0 << 8 << 3.317;
        QTest::newRow("OS 5000.01") << O << 5000.01 << 9 << 3.94;
        QTest::newRow("AUPS 7000") << A << 7000.0 << 9 << 4.378;
        QTest::newRow("AUPS 7000.01") << A << 7000.01 << 10 << 5.068;
        QTest::newRow("SO 10000") << S << 10000.0 << 10 << 4.054;
        QTest::newRow("SO 10000.01") << S << 10000.01 << 11 << 4.608;
        QTest::newRow("OS 13000") << O << 13000.0 << 11 << 5.184;
        QTest::newRow("OS 13000.01") << O << 13000.01 << 12 << 5.702;
        QTest::newRow("AUPS 17000") << A << 17000.0 << 12 << 6.336;
        QTest::newRow("AUPS 17000.01") << A << 17000.01 << 13 << 6.822;
        QTest::newRow("SO 21000") << S << 21000.0 << 13 << 5.458;
        QTest::newRow("SO 21000.01") << S << 21000.01 << 14 << 5.805;
        QTest::newRow("OS 25000") << O << 25000.0 << 14 << 6.53;

        QTest::newRow("AUPS 25000") << A << 25000.0 << 14 << 7.256;
        // Past 25000 only whole thousands add to the price: 25999 still costs 7.256, 26000 costs
        // 7.256 + 0.108 = 7.364, and OS at 27500 costs 6.53 + 2 × 0.0972 = 6.7244. The cast is
        // needed because the band column holds int.
        QTest::newRow("AUPS 25000.5") << A << 25000.5 << int(BasePrice::AboveTable) << 7.256;
        QTest::newRow("AUPS 25999") << A << 25999.0 << int(BasePrice::AboveTable) << 7.256;
        QTest::newRow("AUPS 26000") << A << 26000.0 << int(BasePrice::AboveTable) << 7.364;
        QTest::newRow("AUPS 35500") << A << 35500.0 << int(BasePrice::AboveTable) << 7.256 + 10 * 0.108;
        QTest::newRow("SO 26000") << S << 26000.0 << int(BasePrice::AboveTable) << 5.8914;
        QTest::newRow("OS 27500") << O << 27500.0 << int(BasePrice::AboveTable) << 6.7244;

        for (auto [kind, name] : {std::pair{A, "AUPS"}, std::pair{S, "SO"}, std::pair{O, "OS"}}) {
            // An area under 1 has no price, and zero and negative areas count as such too.
            for (double area : {0.0, 0.5, 0.999, -10.0})
                QTest::addRow("%s %g", name, area) << kind << area << int(BasePrice::BelowTable) << 0.0;
        }
    }

    void lookup()
    {
        QFETCH(EstimateKind, kind);
        QFETCH(double, area);
        QFETCH(int, band);
        QFETCH(double, price);

        const BasePrice base = LookupBase(kind, area);
        QCOMPARE(base.band, band);
        QCOMPARE(base.price, price);
        QCOMPARE(LookupBasePrice(kind, area), base.price);
    }

    // The SO and OS rows are the AUPS rows scaled by 0.8 and 0.9; a typo in
    // any price breaks the proportion.
    void rowsKeepTheirProportions()
    {
        int row = 0;
        for (const BasePriceRow &r : BasePriceRows()) {
            ++row;
            const double aups = RowPrice(r, EstimateKind::AUPS);
            QCOMPARE(RowPrice(r, EstimateKind::SO), std::round(aups * 0.8 * 1000) / 1000);
            // Row 5 is the exception: 1.152 × 0.9 rounds to 1.037, but the table holds 1.038.
            const double os = row == 5 ? 1.038 : std::round(aups * 0.9 * 1000) / 1000;
            QCOMPARE(RowPrice(r, EstimateKind::OS), os);
        }
        // Without this count an empty or shortened table would pass the loop above.
        QCOMPARE(row, BandCount);
    }

    void boundsRise()
    {
        // Starting from the first band's lower bound makes the first row prove that its band isn't
        // empty.
        double previous = FirstBandLowerBound;
        for (const BasePriceRow &r : BasePriceRows()) {
            QVERIFY(r.upperBound > previous);
            previous = r.upperBound;
        }
        // The last bound is where the growth per thousand starts, so moving it shifts every price
        // above the table.
        QCOMPARE(previous, 25000.0);
    }
};

QTEST_APPLESS_MAIN(TestBasePrices)
#include "test_base_prices.moc"
