#include "document_files.h"
#include "estimate_fixture.h"
#include "estimate_pages.h"
#include "estimate_preview.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

class TestEstimatePreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(Russian); }

    // However long the estimate, the preview paints only the pages in sight,
    // at the top and scrolled to the end, and they show the pages' text.
    void paintsOnlyThePagesInSight()
    {
        const auto pages = std::make_shared<const EstimatePages>(jobContent(80), EstimatePageLayout(), Russian);
        QVERIFY(pages->count() > 4);
        EstimatePreview preview;
        preview.resize(400, 500);
        preview.showPages(pages);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));

        const QImage top = preview.grab().toImage();
        QCOMPARE(preview.pagesPainted().first, 0);
        QVERIFY(preview.pagesPainted().second <= 1);
        QVERIFY(darkPixels(top) > 300);

        preview.verticalScrollBar()->setValue(preview.verticalScrollBar()->maximum());
        const QImage end = preview.grab().toImage();
        QVERIFY(preview.pagesPainted().first >= pages->count() - 2);
        QCOMPARE(preview.pagesPainted().second, pages->count() - 1);
        QVERIFY(darkPixels(end) > 300);
    }

private:
    // The text's and the table's lines on the white pages.
    static int darkPixels(const QImage &image)
    {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 96;
        return dark;
    }
};

QTEST_MAIN(TestEstimatePreview)
#include "test_estimate_preview.moc"
