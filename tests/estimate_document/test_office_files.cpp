/*
 * Checks the estimate's ODT and XLSX exports by having LibreOffice convert them and by reading the
 * results with pdfinfo, pdffonts and unzip. initTestCase first prints a reference PDF, whose
 * column widths the ODT must match; other checks look straight into the saved package. The tests
 * share one temporary folder, so the names of the files they write there must not collide. QVERIFY
 * and QCOMPARE leave a test at the first failure, which is why a save or a conversion is verified
 * before its result is read.
 */
#include "document_files.h"
#include "document_text.h"
#include "estimate_document.h"
#include "estimate_fixture.h"
#include "office_files.h"
#include "office_suite.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The ODT and the XLSX as an office suite opens them, against the PDF the
// program prints: one LibreOffice conversion a check.

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a comparison
// means something only once the save or conversion before it has been verified.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pageCount(const QString &pdf)
{
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdf});
    // Without a match captured(1) is empty and toInt gives 0, so failed pdfinfo output shows up as
    // a wrong page count rather than as an error of its own.
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\n")).match(info).captured(1).toInt();
}

// One file of a zip package as unzip reads it.
QByteArray entry(const QString &package, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), package, name});
    // The wait is bounded so that a stuck unzip cannot hang the run. Its result is not looked at:
    // a tool that fails to start leaves the output empty, and the caller's comparison fails on
    // that.
    unzip.waitForFinished(OfficeSuite::ConversionBoundMs);
    return unzip.readAllStandardOutput();
}

QStringList entryNames(const QString &package)
{
    // The list ends with a line break, so split leaves an empty last element, which removeAll
    // takes out. The order of the archive is kept, and odtPackage relies on it.
    QStringList names = toolOutput(QStringLiteral("unzip"), {QStringLiteral("-Z1"), package}).split(u'\n');
    names.removeAll(QString());
    return names;
}

} // namespace

class TestOfficeFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(Russian);
        QVERIFY(m_folder.isValid());
        // Written once before the tests and only read afterwards, as the measure for the columns
        // in odtPrintsAsThePdf.
        m_pdf = m_folder.filePath(QStringLiteral("printed.pdf"));
        QString why;
        QVERIFY2(WriteEstimatePdf(fixedContent(), m_pdf, &why, Russian), qPrintable(why));
        QCOMPARE(pageCount(m_pdf), 1);
    }

    // The text document is the printed page: one A4 page, the columns in the
    // same proportions, every text, each signature's caption under its line.
    void odtPrintsAsThePdf()
    {
        const QString odt = m_folder.filePath(QStringLiteral("estimate.odt"));
        QString why;
        QVERIFY2(WriteEstimateOdt(fixedContent(), odt, &why, Russian), qPrintable(why));
        const QString pdf = OfficeSuite::convert(odt, QStringLiteral("pdf"), QStringLiteral("pdf"), m_folder.path());
        QVERIFY2(!pdf.isEmpty(), "LibreOffice did not convert the ODT");
        QCOMPARE(pageCount(pdf), 1);
        QVERIFY(toolOutput(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("(A4)")));

        const QList<double> expected = OfficeSuite::columnShares(m_pdf), shares = OfficeSuite::columnShares(pdf);
        // Both sizes are checked before the loop, which indexes the two lists together. A missing
        // column fails here instead of reading past the end.
        QCOMPARE(expected.size(), qsizetype(EstimateForm::Columns.size()));
        QCOMPARE(shares.size(), expected.size());
        // The tolerance is 5 % of the column's own printed share, not of the page: a column
        // printed at 40 % of the width may come out between 38 % and 42 %, a narrow one at 10 %
        // only between 9.5 % and 10.5 %.
        for (qsizetype column = 0; column < shares.size(); ++column)
            QVERIFY2(qAbs(shares[column] - expected[column]) <= 0.05 * expected[column],
                     qPrintable(QStringLiteral("column %1: %2 of the width, printed %3")
                                    .arg(column + 1)
                                    .arg(shares[column])
                                    .arg(expected[column])));

        const QString text = withoutBlanks(pdfText(pdf));
        for (const QString &expectedText : expectedTexts())
            QVERIFY2(text.contains(withoutBlanks(expectedText)), qPrintable(expectedText));
        // Font names inside a PDF are written without spaces, so only the first word of FontTwin
        // is looked for.
        QVERIFY2(toolOutput(QStringLiteral("pdffonts"), {pdf}).contains(EstimateForm::FontTwin.split(u' ').first()),
                 "not in the form's serif font");

        const QList<OfficeSuite::Word> words = OfficeSuite::words(pdf);
        int captions = 0;
        for (const OfficeSuite::Word &caption : words) {
            if (caption.text != QStringLiteral("(подпись,"))
                continue;
            ++captions;
            // Here y grows downwards, so a line above its caption has the smaller y. For a caption
            // that starts at y 700, a matching line ends after 680 and no later than 701, with
            // left edges less than 2 apart. The 1 of overlap allows for word boxes that touch.
            const bool underLine = std::any_of(words.begin(), words.end(), [&](const OfficeSuite::Word &line) {
                return line.text == EstimateForm::Blank && qAbs(line.xMin - caption.xMin) < 2
                       && line.yMax <= caption.yMin + 1 && caption.yMin - line.yMax < 20;
            });
            QVERIFY2(underLine, qPrintable(QStringLiteral("caption at %1, %2").arg(caption.xMin).arg(caption.yMin)));
        }
        // Without the count a document that lost its captions would pass, as the loop would have
        // nothing to check.
        QCOMPARE(captions, 3);
    }

    // The package as ODF asks: the media type first, stored, without extras.
    void odtPackage()
    {
        const QString odt = m_folder.filePath(QStringLiteral("package.odt"));
        QString why;
        QVERIFY2(WriteEstimateOdt(fixedContent(), odt, &why, Russian), qPrintable(why));
        const QByteArray bytes = bytesOf(odt);
        const QByteArray mimeType("application/vnd.oasis.opendocument.text");
        // These are fixed places in the first local header of a zip: the signature at 0, the
        // compression method at 8, the length of the extra field at 28 and the name at 30. With
        // the eight letters of the name and no extra field, the data begins at 30 + 8 = 38, and
        // being stored it can be compared as plain text.
        QCOMPARE(bytes.left(4), QByteArray("PK\x03\x04"));
        QCOMPARE(bytes.mid(8, 2), QByteArray(2, '\0'));     // stored
        QCOMPARE(bytes.mid(28, 2), QByteArray(2, '\0'));    // no extra field
        QCOMPARE(bytes.mid(30, 8), QByteArray("mimetype")); // first
        QCOMPARE(bytes.mid(38, mimeType.size()), mimeType);
        QCOMPARE(entryNames(odt),
                 (QStringList{"mimetype", "content.xml", "styles.xml", "meta.xml", "META-INF/manifest.xml"}));
        const QByteArray styles = entry(odt, QStringLiteral("styles.xml"));
        QVERIFY(styles.contains("fo:page-width=\"210.00mm\" fo:page-height=\"297.00mm\""));
        QVERIFY(styles.contains("fo:margin-left=\"20.00mm\" fo:margin-right=\"10.00mm\""));
    }

    // Saved twice, the same estimate is the same file; the workbook differs
    // only in the time it records as its creation.
    void sameEstimateSameBytes_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("odt") << "odt";
        QTest::newRow("xlsx") << "xlsx";
    }
    void sameEstimateSameBytes()
    {
        QFETCH(QString, format);
        const QString first = m_folder.filePath(QStringLiteral("first.") + format);
        const QString second = m_folder.filePath(QStringLiteral("second.") + format);
        QString why;
        QVERIFY2(writeAs(format, fixedContent(), first, &why), qPrintable(why));
        QVERIFY2(writeAs(format, fixedContent(), second, &why), qPrintable(why));
        if (format == QLatin1String("odt")) {
            // The whole archive is compared here, including the zip headers, so a time stamp of
            // the save in any of them would fail the test.
            QCOMPARE(bytesOf(first), bytesOf(second));
            return;
        }
        const QStringList names = entryNames(first);
        QCOMPARE(entryNames(second), names);
        // Matches a UTC time such as 2025-03-14T09:30:00Z. The two saves may fall in different
        // seconds, so the time is cut out of both texts before they are compared.
        const QRegularExpression time(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ"));
        for (const QString &name : names) {
            QString one = QString::fromUtf8(entry(first, name)), other = QString::fromUtf8(entry(second, name));
            if (name == QLatin1String("docProps/core.xml")) {
                // Makes sure the time is written in the expected form; otherwise the replacement
                // below would do nothing and the test would pass or fail by the clock.
                QVERIFY(one.contains(time));
                one.replace(time, QString());
                other.replace(time, QString());
            }
            QVERIFY2(one == other, qPrintable(name));
        }
    }

    // The workbook in a spreadsheet: every text, each price a number, the
    // total the formula's own result, the amount in words a text.
    void xlsxValues()
    {
        const QString xlsx = m_folder.filePath(QStringLiteral("values.xlsx"));
        QString why;
        QVERIFY2(WriteEstimateXlsx(fixedContent(), xlsx, &why, Russian), qPrintable(why));
        // A field separator of «;», texts in quotes, UTF-8, numbers as they are rather than as shown.
        const QString csv =
            OfficeSuite::convert(xlsx, QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,true,true,false"),
                                 QStringLiteral("csv"), m_folder.path());
        QVERIFY2(!csv.isEmpty(), "LibreOffice did not convert the XLSX");
        const QString text = QString::fromUtf8(bytesOf(csv));
        for (const QString &expected : expectedTexts()) {
            // A text of digits, spaces and commas alone, such as «1 782,08», is left to the row
            // checks, which also see whether the cell was quoted.
            if (!expected.contains(QRegularExpression(QStringLiteral("^[0-9 ,]+$")))) // the prices come below
                QVERIFY2(withoutBlanks(text).contains(withoutBlanks(expected)), qPrintable(expected));
        }
        const QList<QList<OfficeSuite::Field>> rows = OfficeSuite::csvRows(text);
        QStringList prices;
        QString total, words;
        for (const QList<OfficeSuite::Field> &row : rows) {
            // For a row without fields this is -1, but it is used only after the size check on the
            // next line.
            const qsizetype last = row.size() - 1;
            if (row.size() != qsizetype(EstimateForm::Columns.size()))
                continue;
            if (row[1].text.startsWith(QStringLiteral("Проектирование"))) {
                // The export quotes texts and leaves numbers bare, so a quoted price would mean
                // that the cell holds text, which a sum passes over.
                QVERIFY2(!row[last].quoted, qPrintable(row[last].text));
                prices << row[last].text;
            } else if (row[0].text == EstimateForm::Total) {
                QVERIFY(!row[last].quoted);
                total = row[last].text;
            } else if (row[0].text.startsWith(QStringLiteral("(Двадцать"))) {
                QVERIFY(row[0].quoted);
                words = row[0].text;
            }
        }
        QCOMPARE(prices, (QStringList{"3670,27", "1782,08", "15557,24"}));
        // 3670,27 + 1782,08 + 15557,24 = 21009,59, so the total agrees with the three prices
        // above.
        QCOMPARE(total, QStringLiteral("21009,59")); // TotalKopecks: 2100959
        QCOMPARE(words, QStringLiteral("(Двадцать одна тысяча девять рублей 59 копеек)"));
        // The CSV shows only values, so a total typed in as a number would look the same there.
        // The sheet's XML proves that the cell holds a formula over the three price rows.
        QVERIFY(entry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<f>SUM(E10:E12)</f>"));
    }

    // Printed from the spreadsheet: one A4 page, rubles grouped with two decimals.
    void xlsxPrintsOnOnePage()
    {
        const QString xlsx = m_folder.filePath(QStringLiteral("printed.xlsx"));
        QString why;
        QVERIFY2(WriteEstimateXlsx(fixedContent(), xlsx, &why, Russian), qPrintable(why));
        // LibreOffice names its output after the source, so converting printed.xlsx in the shared
        // folder would overwrite the reference printed.pdf that m_pdf points to.
        QDir().mkpath(m_folder.filePath(QStringLiteral("sheet")));
        const QString pdf = OfficeSuite::convert(xlsx, QStringLiteral("pdf"), QStringLiteral("pdf"),
                                                 m_folder.filePath(QStringLiteral("sheet")));
        QVERIFY2(!pdf.isEmpty(), "LibreOffice did not convert the XLSX");
        QCOMPARE(pageCount(pdf), 1);
        QVERIFY(toolOutput(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("(A4)")));
        const QString text = pdfText(pdf);
        // Each space becomes \s, so the thousands must be parted by exactly one whitespace
        // character: «3670,27» without grouping would not match.
        for (const char *price : {"3 670,27", "1 782,08", "15 557,24", "21 009,59"})
            QVERIFY2(text.contains(QRegularExpression(QString::fromUtf8(price).replace(u' ', QStringLiteral("\\s")))),
                     price);
        for (const QString &expected : expectedTexts())
            QVERIFY2(withoutBlanks(text).contains(withoutBlanks(expected)), qPrintable(expected));
    }

    // A text longer than a cell holds fails the save with the reason, and the
    // file there stays.
    void xlsxTextTooLong()
    {
        const QString path = m_folder.filePath(QStringLiteral("long.xlsx"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        // Closing flushes the three bytes to disk before the save is tried, so the comparison at
        // the end sees what was really there.
        old.close();
        EstimateDocumentContent content = fixedContent();
        // 40000 characters are well over the 32767 that the notice names as the limit of a cell.
        content.header.object = QString(40000, u'Ж');
        QString why;
        QVERIFY(!WriteEstimateXlsx(content, path, &why, Russian));
        QCOMPARE(why, QStringLiteral("текст длиннее 32767 знаков не помещается в ячейку XLSX"));
        QCOMPARE(bytesOf(path), QByteArray("old"));
    }

private:
    // Removes itself with everything in it when the test object is destroyed, so no test has to
    // clean up after itself.
    QTemporaryDir m_folder;
    QString m_pdf;
};

QTEST_MAIN(TestOfficeFiles)
#include "test_office_files.moc"
