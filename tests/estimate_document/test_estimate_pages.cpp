#include "document_files.h"
#include "document_text.h"
#include "estimate_document.h"
#include "estimate_fixture.h"
#include "estimate_pages.h"
#include "reference_form.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QPageRanges>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>

Q_DECLARE_METATYPE(EstimateDocumentContent)

namespace {

// The PDF's pages, as pdftotext reads them in the order they were painted.
QStringList pdfPages(const QString &path)
{
    QStringList pages = pdfText(path).split(u'\f');
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The content's reference form printed on its own to a PDF of the same page
// and resolution: how the form's HTML set it.
bool writeDocumentPdf(const EstimateDocumentContent &content, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter pdf(&file);
    pdf.setResolution(EstimatePages::DotsPerInch);
    pdf.setPageLayout(EstimatePageLayout());
    const std::unique_ptr<QTextDocument> document = ReferenceFormDocument(content, Russian);
    document->documentLayout()->setPaintDevice(&pdf);
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setMargin(0);
    document->rootFrame()->setFrameFormat(frame);
    document->setPageSize(QSizeF(pdf.width(), pdf.height()));
    document->print(&pdf);
    return true;
}

// The top of each word, in the order painted.
QList<double> wordTops(const QString &path)
{
    const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\""));
    QList<double> tops;
    const QString boxes = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    for (const QRegularExpressionMatch &match : word.globalMatch(boxes))
        tops << match.captured(1).toDouble();
    return tops;
}

QStringList withoutEmptyLines(const QString &text)
{
    QStringList lines = text.split(u'\n');
    lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
    return lines;
}

} // namespace

class TestEstimatePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(Russian);
        QVERIFY(m_folder.isValid());
    }

    // A long estimate runs over pages: the table's head on each, the pages
    // numbered, every object once, one total, and the signatures on a page
    // with the last row and the total. One object keeps its single page, unnumbered.
    void longEstimateFlowsOverPages_data()
    {
        QTest::addColumn<int>("objects");
        QTest::newRow("one object") << 1;
        QTest::newRow("eighty objects") << 80;
    }
    void longEstimateFlowsOverPages()
    {
        QFETCH(int, objects);
        const EstimateDocumentContent content = jobContent(objects);
        const QString path = m_folder.filePath(QStringLiteral("long.pdf"));
        QString why;
        QVERIFY2(WriteEstimatePdf(content, path, &why, Russian), qPrintable(why));
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), EstimatePages(content, EstimatePageLayout(), Russian).count());
        QCOMPARE(pages.size() > 1, objects > 1);
        const QString whole = withoutBlanks(pages.join(QString()));
        for (int number = 1; number <= pages.size(); ++number) {
            const QString page = withoutBlanks(pages[number - 1]);
            for (const EstimateForm::Column &column : EstimateForm::Columns)
                QVERIFY2(page.contains(withoutBlanks(column.caption)), qPrintable(QString::number(number)));
            const QString numbered = QStringLiteral("Страница%1из%2").arg(number).arg(pages.size());
            QCOMPARE(page.count(numbered), pages.size() > 1 ? 1 : 0);
        }
        QCOMPARE(whole.count(QStringLiteral("Страница")), pages.size() > 1 ? pages.size() : 0);
        for (int object = 1; object <= objects; ++object)
            QCOMPARE(whole.count(withoutBlanks(buildingName(object))), 1);
        QCOMPARE(whole.count(withoutBlanks(EstimateForm::Total)), 1);
        QCOMPARE(whole.count(withoutBlanks(TotalInWordsText(content.rows, Russian))), 1);
        const QString last = withoutBlanks(pages.constLast());
        for (const FormLine &line : SignatureLines(content.header))
            QCOMPARE(whole.count(withoutBlanks(line.caption)), 1);
        QVERIFY(last.contains(withoutBlanks(EstimateTexts::Head)));
        QVERIFY(last.contains(withoutBlanks(EstimateForm::Total)));
        QVERIFY(last.contains(withoutBlanks(buildingName(objects))));
        QVERIFY(last.indexOf(withoutBlanks(buildingName(objects))) < last.indexOf(withoutBlanks(EstimateForm::Total)));
    }

    // Printing pages 2 and 4 to 5 of a long estimate paints those and no others.
    void printsThePagesAsked()
    {
        const EstimatePages pages(jobContent(80), EstimatePageLayout(), Russian);
        QVERIFY(pages.count() >= 5);
        const QString path = m_folder.filePath(QStringLiteral("asked.pdf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QPdfWriter pdf(&file);
            pdf.setPageLayout(EstimatePageLayout());
            QPageRanges asked;
            asked.addPage(2);
            asked.addRange(4, 5);
            pdf.setPageRanges(asked);
            PrintEstimate(pages, pdf);
        }
        const QStringList printed = pdfPages(path);
        QCOMPARE(printed.size(), 3);
        for (int index = 0; index < printed.size(); ++index) {
            const QString number = QStringLiteral("Страница%1из%2").arg(QList<int>{2, 4, 5}[index]).arg(pages.count());
            QVERIFY2(withoutBlanks(printed[index]).contains(number), qPrintable(number));
        }
    }

    // No word stands outside the page's text area: not past a page's foot
    // where a long table breaks, nor where a paragraph taller than a page
    // (the coefficients of many rows priced with different ones) goes on.
    void everyWordWithinTheMargins_data()
    {
        QTest::addColumn<int>("objects");
        QTest::addColumn<bool>("coefficients");
        QTest::newRow("eighty objects") << 80 << false;
        QTest::newRow("coefficients longer than a page") << 900 << true;
    }
    void everyWordWithinTheMargins()
    {
        QFETCH(int, objects);
        QFETCH(bool, coefficients);
        EstimateDocumentContent content = jobContent(objects);
        for (qsizetype index = 0; coefficients && index < content.rows.size(); index += 2)
            content.rows[index].result.steps.kInf = 1.5;
        const QString path = m_folder.filePath(QStringLiteral("margins.pdf"));
        QString why;
        QVERIFY2(WriteEstimatePdf(content, path, &why, Russian), qPrintable(why));
        const QString boxes =
            toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        const QRectF text = EstimatePageLayout().paintRect(QPageLayout::Point);
        const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        int words = 0;
        QString said;
        for (const QRegularExpressionMatch &match : word.globalMatch(boxes)) {
            ++words;
            said += match.captured(5);
            const QRectF box(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                             QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
            QVERIFY2(text.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box), qPrintable(match.captured(0)));
        }
        QVERIFY(words > 1000);
        // Each row's coefficient once: no line of the cut paragraph lost or
        // painted twice, read without the pages' numbers between its parts.
        said.remove(QRegularExpression(QStringLiteral("Страница\\d+из\\d+")));
        const qsizetype changed = coefficients ? (content.rows.size() + 1) / 2 : 0;
        QCOMPARE(said.count(QStringLiteral("1,5(")), changed);
    }

    // The pages say what the form's HTML said, in its order: what a screen
    // reader reads of the preview is what prints.
    void pagesReadAsTheDocument_data()
    {
        QTest::addColumn<EstimateDocumentContent>("content");
        QTest::newRow("three kinds") << fixedContent();
        EstimateDocumentContent stale = fixedContent();
        stale.rows[1].outOfDate = QStringLiteral("площадь объекта (1000 → 5200)");
        QTest::newRow("out of date") << stale;
        EstimateDocumentContent typed = fixedContent();
        typed.header.contract = QStringLiteral("договору № 15 от 01.02.2026");
        typed.header.designer.clear();
        QTest::newRow("contract, a blank") << typed;
        QTest::newRow("objects") << jobContent(7);
        QTest::newRow("no rows") << EstimateDocumentContent{fixedContent().header, {}, QDate(2026, 12, 31)};
    }
    void pagesReadAsTheDocument()
    {
        QFETCH(EstimateDocumentContent, content);
        const QString pages = EstimatePages(content, EstimatePageLayout(), Russian).text();
        QCOMPARE(withoutEmptyLines(pages), withoutEmptyLines(ReferenceFormDocument(content, Russian)->toPlainText()));
    }

    // A one-page estimate is set as the form's HTML set it: every line
    // breaks at the same word, and every word stands within a point of
    // where the reference form puts it.
    void onePageAsTheDocumentSetsIt_data()
    {
        QTest::addColumn<EstimateDocumentContent>("content");
        QTest::newRow("three kinds") << fixedContent();
        EstimateDocumentContent stale = jobContent(2);
        stale.rows[1].outOfDate = QStringLiteral("площадь объекта (1000 → 5200)");
        stale.header.contract = QStringLiteral("договору № 15 от 01.02.2026");
        QTest::newRow("objects, out of date, contract") << stale;
    }
    void onePageAsTheDocumentSetsIt()
    {
        QFETCH(EstimateDocumentContent, content);
        const QString pages = m_folder.filePath(QStringLiteral("pages.pdf"));
        const QString document = m_folder.filePath(QStringLiteral("document.pdf"));
        QString why;
        QVERIFY2(WriteEstimatePdf(content, pages, &why, Russian), qPrintable(why));
        QVERIFY(writeDocumentPdf(content, document));
        QCOMPARE(pdfText(pages), pdfText(document));
        const QList<double> tops = wordTops(pages);
        const QList<double> expected = wordTops(document);
        QCOMPARE(tops.size(), expected.size());
        for (qsizetype index = 0; index < tops.size(); ++index)
            QVERIFY2(qAbs(tops[index] - expected[index]) < 1, qPrintable(QString::number(index)));
    }

private:
    QTemporaryDir m_folder;
};

QTEST_MAIN(TestEstimatePages)
#include "test_estimate_pages.moc"
