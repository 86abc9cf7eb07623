/*
 * Checks an estimate from its prices to its printed and saved forms, and the header values
 * remembered between runs. The document tests start from fixedContent(), change their own copy,
 * hand it to a writer or to pagesText, and search the text read back for what should be there.
 * Blanks are stripped from both sides of many of these searches, because lines wrap differently in
 * each format. The settings tests write a file, read it back through ReadRememberedValues, and
 * also look at its raw bytes. Many tests write into one shared temporary folder, so each needs
 * file names of its own there; tests that mount a disk or need a fresh folder make their own.
 */
#include "amount_in_words.h"
#include "document_files.h"
#include "document_settings.h"
#include "document_text.h"
#include "estimate_document.h"
#include "estimate_fixture.h"
#include "file_bytes.h"
#include "full_disk.h"
#include "numeric_text.h"

#include <QPageLayout>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <array>

#include <sys/stat.h>

// Qt Test runs the private slots in the order they are declared, initTestCase first. A slot whose
// name ends in _data fills a table for the slot it is named after, which then runs once for each
// row. A failed QVERIFY or QCOMPARE returns from the slot at once, so any cleaning up has to come
// before the checks.
class TestEstimateDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A QLocale built without arguments is Russian from here on. That matters for calls such
        // as writeAs, which are passed no locale.
        QLocale::setDefault(Russian);
        // A failure in this slot keeps all the tests from running, so none of them has to check
        // the folder again.
        QVERIFY(m_folder.isValid());
    }

    // The fixture's prices are the window's, and the total adds them up as shown.
    void pricesAndTotal()
    {
        const EstimateDocumentContent content = fixedContent();
        QCOMPARE(content.rows[0].result.text, QStringLiteral("3670,27 руб."));
        QCOMPARE(content.rows[1].result.text, QStringLiteral("1782,08 руб."));
        QCOMPARE(content.rows[2].result.text, QStringLiteral("15557,24 руб."));
        // The total is counted in whole kopecks: 3670,27 + 1782,08 + 15557,24 = 21009,59 rubles,
        // which is 2100959.
        QCOMPARE(TotalKopecks(content.rows, Russian), std::optional<qint64>(2100959));
    }

    // A saved price the steps now make otherwise is the row's price and adds
    // to the total; its calculation column says it is the saved estimate's.
    void savedPriceStandsForItsRow()
    {
        EstimateDocumentContent content = fixedContent();
        const QString formula = RowFormula(content.rows[1].result.steps, Russian);
        // Shows that the row starts with a real formula; otherwise the comparison after the change
        // would prove nothing.
        QVERIFY(formula != EstimateTexts::SavedPrice);
        // Only the price changes. The other steps still work out to 1782,08, and that mismatch is
        // what RowFormula has to notice.
        content.rows[1].result.steps.rubles = 1000.0;
        QCOMPARE(RowFormula(content.rows[1].result.steps, Russian), EstimateTexts::SavedPrice);
        QCOMPARE(RowFormula(content.rows[0].result.steps, Russian),
                 RowFormula(fixedContent().rows[0].result.steps, Russian));
        // The group separator is asked of the locale, because Russian numbers are grouped with a
        // no-break space rather than the plain one a typed literal would hold.
        QCOMPARE(RowCost(content.rows[1].result.steps, Russian),
                 QStringLiteral("1") + Russian.groupSeparator() + QStringLiteral("000,00"));
        // The other two rows' share comes from a fresh fixture: 2100959 - 178208 = 1922751. With
        // the saved 1000 rubles the total must be 2022751.
        const qint64 others =
            *TotalKopecks(fixedContent().rows, Russian) - *TotalKopecks({fixedContent().rows[1]}, Russian);
        QCOMPARE(TotalKopecks(content.rows, Russian), std::optional<qint64>(others + 100000));
    }

    // Writes the fixture to a PDF and reads it back with outside tools, so that what is checked is
    // the finished file and not the program's own idea of it.
    void pdfHoldsEveryValue()
    {
        const QString path = m_folder.filePath(QStringLiteral("estimate.pdf"));
        QString why;
        QVERIFY2(WriteEstimatePdf(fixedContent(), path, &why, Russian), qPrintable(why));
        // pdftotext breaks lines where the table's cells wrap, so a value may come back split.
        // Without blanks it is whole again, as long as the expected text is stripped too.
        const QString text = withoutBlanks(pdfText(path));
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        for (const QString &expected : expectedTexts())
            QVERIFY2(text.contains(withoutBlanks(expected)), qPrintable(expected));
        const QString info = toolOutput(QStringLiteral("pdfinfo"), {path});
        // One A4 page in portrait.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\n"))), qPrintable(info));
        // A4 is 595.28 by 841.89 points. The pattern accepts it rounded or with decimals, and the
        // order of the two sides is what tells portrait from landscape.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595\\S* x 84\\d\\S* pts"))),
                 qPrintable(info));
    }

    // The ODT must hold the same list of texts as the PDF, so a value added to expectedTexts() is
    // demanded of both formats.
    void odtHoldsEveryValue()
    {
        const QString path = m_folder.filePath(QStringLiteral("estimate.odt"));
        QString why;
        QVERIFY2(WriteEstimateOdt(fixedContent(), path, &why, Russian), qPrintable(why));
        const QString text = withoutBlanks(odtText(path));
        QVERIFY2(!text.isEmpty(), "no text in content.xml");
        for (const QString &expected : expectedTexts())
            QVERIFY2(text.contains(withoutBlanks(expected)), qPrintable(expected));
    }

    // A long name, even one without blanks, wraps inside the page's margins.
    void longNamesStayOnThePage()
    {
        EstimateDocumentContent content = fixedContent();
        // Three hundred wide letters without a blank are far wider than the page, so they fit only
        // if the line may break inside a word.
        const QString unbroken = QString(300, QChar(u'Щ'));
        content.header.object = unbroken + QStringLiteral(" ") + QStringLiteral("слово ").repeated(80);
        content.header.compiler = unbroken;
        const QString path = m_folder.filePath(QStringLiteral("long.pdf"));
        QString why;
        QVERIFY2(WriteEstimatePdf(content, path, &why, Russian), qPrintable(why));
        // With -bbox, pdftotext lists each word with its box in points, measured from the page's
        // top left corner. The margins below are taken in points for that reason.
        const QString boxes =
            toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        const QMarginsF margins = EstimatePageLayout().margins(QPageLayout::Point);
        const double right = EstimatePageLayout().fullRect(QPageLayout::Point).width() - margins.right();
        int words = 0;
        const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\""));
        for (const QRegularExpressionMatch &match : word.globalMatch(boxes)) {
            ++words;
            // Half a point is allowed on either side for rounding in the PDF and in the tool's
            // output.
            QVERIFY2(match.captured(1).toDouble() >= margins.left() - 0.5, qPrintable(match.captured(0)));
            QVERIFY2(match.captured(2).toDouble() <= right + 0.5, qPrintable(match.captured(0)));
        }
        // If the pattern matched nothing, the loop would pass without checking a word. The
        // object's name alone brings 80 words.
        QVERIFY(words > 100);
        // Taking out the blanks joins the pieces of each broken name. QString::count also counts
        // overlapping matches, so a single letter too many in either run of 300 would raise the
        // result above 2, and a lost one would lower it.
        QCOMPARE(withoutBlanks(pdfText(path)).count(unbroken), 2); // both names, whole
    }

    // Blank lines stand for what the user left empty, and one coefficient for all.
    void emptyHeader()
    {
        EstimateDocumentContent content = fixedContent();
        content.header = {};
        // The two rows left share the coefficient 1. The line break expected right after that 1
        // shows that no list of differing coefficients follows it.
        content.rows.removeLast();
        const QString text = pagesText(content);
        QVERIFY(text.contains(QStringLiteral("СМЕТА № ______")));
        QVERIFY(text.contains(QStringLiteral("Наименование организации заказчика: ______")));
        QVERIFY(text.contains(QStringLiteral("Коэффициент инфляции: 1\n")));
        // Each match is pinned to the single space between two runs of underscores, so longer runs
        // do not add to the count.
        QCOMPARE(text.count(QStringLiteral("____________________ ____________________")), 3);
    }

    // An out-of-date row says so, and why, on the page of either file; the
    // current rows say nothing of it.
    void outOfDateRowIsMarked_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("pdf") << true;
        QTest::newRow("odt") << false;
    }
    void outOfDateRowIsMarked()
    {
        QFETCH(bool, pdf);
        EstimateDocumentContent content = fixedContent();
        content.rows[1].outOfDate = QStringLiteral("площадь объекта (1000 → 5200); коэффициент инфляции (1 → 1,25)");
        const QString note = OutOfDateNote(content.rows[1]);
        QCOMPARE(note, QStringLiteral("Расчет устарел, исходные данные изменены: площадь объекта (1000 → 5200); "
                                      "коэффициент инфляции (1 → 1,25)"));
        // The note has to be the last line of the description, after everything else the row says.
        QVERIFY(RowDescription(content.rows[1], Russian).endsWith(QStringLiteral("\n") + note));
        QVERIFY(!RowDescription(content.rows[0], Russian).contains(EstimateTexts::OutOfDate));

        const QString path = m_folder.filePath(pdf ? QStringLiteral("stale.pdf") : QStringLiteral("stale.odt"));
        QString why;
        QVERIFY2(pdf ? WriteEstimatePdf(content, path, &why, Russian) : WriteEstimateOdt(content, path, &why, Russian),
                 qPrintable(why));
        const QString text = withoutBlanks(pdf ? pdfText(path) : odtText(path));
        QCOMPARE(text.count(withoutBlanks(note)), 1);
        // The first count finds this note once in full. This one looks for its opening words
        // alone, so a second row marked with some other reason would show up here.
        QCOMPARE(text.count(QStringLiteral("Расчетустарел")), 1);
        // Marked after the СОУЭ row's own options and before the ОС row.
        const qsizetype at = text.indexOf(withoutBlanks(note));
        QVERIFY(text.indexOf(QStringLiteral("Оповещениеповыделеннымзонамэвакуации")) < at);
        QVERIFY(at < text.indexOf(QStringLiteral("Проектированиесистемыохраннойсигнализации")));
    }

    // A job's rows stand under their objects' names, numbered through, with
    // one total of them all, in the preview and either file.
    void objectsHeadTheirRows_data()
    {
        QTest::addColumn<QString>("format");
        // An empty format stands for the preview, whose text is taken straight from the pages
        // without writing a file.
        QTest::newRow("preview") << QString();
        QTest::newRow("pdf") << QStringLiteral("pdf");
        QTest::newRow("odt") << QStringLiteral("odt");
    }
    void objectsHeadTheirRows()
    {
        QFETCH(QString, format);
        EstimateDocumentContent content = fixedContent();
        const QString first = QStringLiteral("Корпус 1, ул. Мира, 12");
        const QString second = QStringLiteral("Склад на Лесной");
        content.rows[0].object = first;
        content.rows[1].object = first;
        content.rows[2].object = second;
        // A heading is given where a row's object differs from that of the row before. Row 1
        // shares its object with row 0 and so gets an empty one.
        QCOMPARE(ObjectHeading(content.rows, 0), first);
        QCOMPARE(ObjectHeading(content.rows, 1), QString());
        QCOMPARE(ObjectHeading(content.rows, 2), second);

        QString text;
        if (format.isEmpty()) {
            text = pagesText(content);
        } else {
            const QString path = m_folder.filePath(QStringLiteral("objects.") + format);
            QString why;
            QVERIFY2(writeAs(format, content, path, &why), qPrintable(why));
            text = format == QLatin1String("pdf") ? pdfText(path) : odtText(path);
        }
        text = withoutBlanks(text);
        const qsizetype firstAt = text.indexOf(withoutBlanks(first));
        const qsizetype secondAt = text.indexOf(withoutBlanks(second));
        const qsizetype aups = text.indexOf(QStringLiteral("Проектированиеавтоматическойустановки"));
        const qsizetype so = text.indexOf(QStringLiteral("Оповещениеповыделеннымзонамэвакуации"));
        const qsizetype os = text.indexOf(QStringLiteral("Проектированиесистемыохраннойсигнализации"));
        // indexOf gives -1 for a text that is missing. With both headings known to be found, the
        // chain of comparisons below also proves the three rows present, since each position must
        // exceed one that is at least 0.
        QVERIFY(firstAt >= 0 && secondAt >= 0);
        QCOMPARE(text.count(withoutBlanks(first)), 1);
        // The order wanted is heading, two rows, heading, row. The text cut out next runs from the
        // second heading up to the third row's description, so without blanks it ends with that
        // row's number: СкладнаЛесной3.
        QVERIFY(firstAt < aups && aups < so && so < secondAt && secondAt < os);
        // The third row is numbered 3, not 1 again under its object.
        QVERIFY(text.mid(secondAt, os - secondAt).endsWith(QStringLiteral("3")));
        QCOMPARE(text.count(withoutBlanks(EstimateForm::Total)), 1);
        QVERIFY(text.contains(withoutBlanks(TotalText(content.rows, Russian))));
    }

    // «Приложение к» names the contract as typed, or leaves the form's blank.
    void appendixNamesTheContract_data()
    {
        QTest::addColumn<QString>("contract");
        QTest::addColumn<QString>("line");
        // Blanks alone count as nothing typed, and blanks around a typed contract are trimmed. The
        // last row holds characters that mean something in HTML and XML; they must come out as
        // typed, not be taken for a tag.
        QTest::newRow("blank") << QStringLiteral("  ")
                               << QStringLiteral("Приложение к ______ (договору, дополнительному соглашению)");
        QTest::newRow("typed") << QStringLiteral(" договору № 15 от 01.02.2026 ")
                               << QStringLiteral("Приложение к договору № 15 от 01.02.2026");
        QTest::newRow("markup") << QStringLiteral("соглашению <№ 2> & договору")
                                << QStringLiteral("Приложение к соглашению <№ 2> & договору");
    }
    void appendixNamesTheContract()
    {
        QFETCH(QString, contract);
        QFETCH(QString, line);
        EstimateDocumentContent content = fixedContent();
        content.header.contract = contract;
        QCOMPARE(AppendixLine(content.header), line);
        const QString text = pagesText(content);
        // The appendix line is the first line of the text, above the form's title.
        QCOMPARE(text.section(u'\n', 0, 0), line);
        QCOMPARE(text.count(QStringLiteral("Приложение к")), 1);
    }

    // A price too large for words leaves the total out rather than print a wrong one.
    void totalBeyondWords()
    {
        EstimateInput in = TypedInput(QStringLiteral("1e18"));
        const QList<EstimateRow> rows{row(EstimateKind::AUPS, in, {})};
        QCOMPARE(TotalKopecks(rows, Russian), std::nullopt);
        // The header is left empty because only the row and the total matter here. The row must
        // still show its own price, though the total gives way to a remark in words.
        const QString text = pagesText({{}, rows, QDate(2026, 12, 31)});
        QVERIFY(text.contains(QStringLiteral("(сумма слишком велика, чтобы записать её прописью)")));
        QVERIFY(withoutBlanks(text).contains(FormatMoney(rows[0].result.steps.rubles, Russian)));
    }

    // Many prices near the limit add up past what the total can hold: no total, not a wrapped one.
    void totalTooLargeToAdd()
    {
        EstimateRow big = row(EstimateKind::AUPS, TypedInput(QStringLiteral("1000")), {});
        big.result.steps.rubles = 922337203685477.75; // 200 of them wrap round to 33,84
        // In kopecks each price is 92233720368547775, which fits a qint64 easily; the sum passes
        // its limit at the hundredth. All 200 make 18446744073709555000, which is 3384 more than
        // 2^64, hence the 33,84 a wrapped sum would show. The check therefore has to be made while
        // adding, not on the result.
        const QList<EstimateRow> rows(200, big);
        QCOMPARE(TotalKopecks(rows, Russian), std::nullopt);
    }

    // Nothing of the number reaches outside the folder the user chose.
    void proposedFileName_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "12-А"
                               << "Смета_12-А_31.12.2026.pdf";
        // A number of blanks alone drops out together with its underscore, so the name does not
        // get two in a row.
        QTest::newRow("empty") << "  "
                               << "Смета_31.12.2026.pdf";
        // Each dot and slash of the number becomes one underscore: six for ../../ after the one
        // that always follows Смета, then one more between etc and x.
        QTest::newRow("path") << "../../etc/x"
                              << "Смета_______etc_x_31.12.2026.pdf";
        // The number is cut to 40 characters, which keeps the whole name well below the length
        // file systems accept.
        QTest::newRow("long") << QString(300, u'7') << "Смета_" + QString(40, u'7') + "_31.12.2026.pdf";
    }
    void proposedFileName()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QCOMPARE(ProposedFileName(number, QDate(2026, 12, 31), QStringLiteral("pdf")), name);
    }

    // A file that cannot be written leaves what is there as it was: in a
    // folder the user may not write to, and where a folder stands in the way.
    void failedWriteKeepsTheFile_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("folderInTheWay");
        // Each format is tried against both obstacles. The row's name serves as its folder's name
        // too, so the names must differ and be usable as folder names.
        for (const char *format : {"pdf", "odt", "xlsx"}) {
            QTest::addRow("%s, read-only folder", format) << QString::fromLatin1(format) << false;
            QTest::addRow("%s, folder in the way", format) << QString::fromLatin1(format) << true;
        }
    }
    void failedWriteKeepsTheFile()
    {
        QFETCH(QString, format);
        QFETCH(bool, folderInTheWay);
        const QString folder = m_folder.filePath(QString::fromLatin1(QTest::currentDataTag()));
        const QString path = folder + QStringLiteral("/estimate");
        // The file that must survive is either the target itself or, where a folder named estimate
        // blocks the way, a file inside that folder.
        const QString old = folderInTheWay ? path + QStringLiteral("/inside") : path;
        QVERIFY(QDir().mkpath(QFileInfo(old).absolutePath()));
        {
            QFile file(old);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        if (!folderInTheWay) {
            // The owner may still list and enter the folder but not create or rename anything in
            // it. The old file itself stays writable, so a writer that opened it in place would
            // succeed and destroy its bytes.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            if (QFileInfo(folder).isWritable())
                QSKIP("the folder stays writable (running as root)");
        }
        QString why;
        const bool written = writeAs(format, fixedContent(), path, &why);
        // The rights are given back before any check, since a failed check leaves the slot at once
        // and a read-only folder could not be emptied when the temporary folder is removed.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!written);
        QVERIFY(!why.isEmpty());
        QFile file(old);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));
        // Hidden entries are listed too, so a half-written temporary file left beside the target
        // would be found even under a name starting with a dot.
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{QStringLiteral("estimate")});
    }

    void fullDiskKeepsTheFile_data()
    {
        QTest::addColumn<QString>("format");
        // With a page left free the writer can begin and is stopped part way, whereas on a disk
        // filled completely it gets no room from the start.
        QTest::addColumn<bool>("roomForAPart");
        QTest::newRow("pdf") << "pdf" << false;
        QTest::newRow("odt") << "odt" << false;
        QTest::newRow("xlsx") << "xlsx" << false;
        // a page free: the PDF is larger, the ODT fits in less
        QTest::newRow("pdf, room for a part") << "pdf" << true;
    }
    // The disk takes the new file's bytes only up to where it fills; the
    // save fails instead of leaving a cut file in the old one's place, and
    // says so in the words the coefficient's save uses for the same disk.
    void fullDiskKeepsTheFile()
    {
        QFETCH(QString, format);
        QFETCH(bool, roomForAPart);
        QTemporaryDir dir;
        // Declared after dir and therefore destroyed before it, so the disk object is gone by the
        // time the folder beneath it is removed.
        FullDisk disk(dir.path());
        if (!disk.mounted())
            QSKIP("cannot mount a small tmpfs here (needs root and mount rights); full-disk case not run");
        const QString path = dir.filePath(QStringLiteral("estimate"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        // The disk is filled only after the old file is written, which would otherwise find no
        // room itself.
        QVERIFY(roomForAPart ? disk.fillLeaving(4096) : disk.fill());
        QString why;
        QVERIFY(!writeAs(format, fixedContent(), path, &why));
        QCOMPARE(why, QStringLiteral("на диске нет свободного места"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));
    }

    // The firm's lines come back; the job's own never go in, and what an
    // earlier version kept of them is let go.
    void rememberedValues()
    {
        const QString path = m_folder.filePath(QStringLiteral("config/velonara/velonara.conf"));
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            // The block ends before the values are written, because QSettings puts its changes on
            // disk at the latest when it is destroyed.
            QSettings earlier(path, QSettings::IniFormat);
            earlier.setValue(QStringLiteral("estimate/customer"), QStringLiteral("ООО «Прежний заказчик»"));
            earlier.setValue(QStringLiteral("estimate/object"), QStringLiteral("Прежний объект"));
        }
        RememberedValues values;
        // The fixture's header has the job's lines filled in as well, so the test can show that
        // these are dropped on the way.
        values.header = fixedContent().header;
        values.folder = QStringLiteral("/home/user/Сметы");
        QString why;
        QVERIFY2(WriteRememberedValues(values, &why, path), qPrintable(why));
        const RememberedRead read = ReadRememberedValues(path);
        QCOMPARE(read.problem, QString());
        for (QString EstimateHeader::*jobs :
             {&EstimateHeader::number, &EstimateHeader::object, &EstimateHeader::customer, &EstimateHeader::contract})
            QCOMPARE(read.values.header.*jobs, QString());
        for (QString EstimateHeader::*field : HeaderLines)
            QCOMPARE(read.values.header.*field, values.header.*field);
        QCOMPARE(read.values.folder, values.folder);
        // The raw bytes are searched because reading back through the program could not tell a key
        // that was removed from one that is still in the file but ignored.
        const QByteArray kept = readBytes(path);
        QVERIFY2(!kept.contains("customer=") && !kept.contains("object="), kept.constData());
        // A settings file that does not exist is no problem to report: that is how a first start
        // looks.
        QCOMPARE(ReadRememberedValues(m_folder.filePath(QStringLiteral("none.conf"))).problem, QString());
    }

    // A settings file the program should not read: named, and not read; a
    // value it cannot take is left out; a hand-written line with commas is one text.
    void settingsReadWithCare_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("too large") << "large";
        QTest::newRow("long value") << "long value";
        QTest::newRow("not a text") << "variant";
        QTest::newRow("commas unquoted") << "commas";
    }
    void settingsReadWithCare()
    {
        QFETCH(QString, kind);
        const QString path = m_folder.filePath(QStringLiteral("bad-") + kind + QStringLiteral(".conf"));
        QFile file(path);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("fifo")) {
            // Opening a fifo for reading waits until someone writes to it. The reader has to see
            // what kind of file it is beforehand, or the program would hang here.
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else {
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Here the whole file is refused for its size. The 5000 bytes of the next kind make
            // only that one value too long, and the line after it is still read.
            if (kind == QLatin1String("large"))
                file.write("[estimate]\ndesigner=" + QByteArray(100 * 1024, 'x') + "\n");
            else if (kind == QLatin1String("long value"))
                file.write("[estimate]\ndesigner=" + QByteArray(5000, 'x') + "\ncompiler=Иванова\n");
            else if (kind == QLatin1String("commas"))
                file.write("[estimate]\ndesigner=АО «Дом», г. Тверь\ncompiler=Иванова\n");
            else
                file.write("[estimate]\ndesigner=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\ncompiler=Иванова\n");
            file.close();
        }
        const RememberedRead read = ReadRememberedValues(path);
        // QSettings takes unquoted commas for separators and returns a list, so the reader has to
        // join the parts again with the comma and blank between them.
        if (kind == QLatin1String("commas")) {
            QCOMPARE(read.values.header.designer, QStringLiteral("АО «Дом», г. Тверь"));
            return;
        }
        QCOMPARE(read.values.header.designer, QString());
        // A single bad value is passed over without a message and its neighbour is kept. A file
        // refused as a whole is reported with its path instead.
        if (kind == QLatin1String("long value") || kind == QLatin1String("variant")) {
            QCOMPARE(read.problem, QString());
            QCOMPARE(read.values.header.compiler, QStringLiteral("Иванова"));
        } else {
            QVERIFY(read.problem.contains(path));
        }
    }

    // Header lines of any length, in any characters, are remembered as far as
    // the next start reads them back, however often they are written; a
    // folder too long for that is not remembered at all.
    void longValuesReadBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        // Two literals, because C++ would read \x01a as the one character 0x1A. The settings file
        // has the same trap: an escaped control character followed by a hex digit must not be read
        // back as a single longer escape.
        const QString controlThenDigit = QStringLiteral("\x01") + QStringLiteral("a");
        QTest::newRow("Cyrillic") << QString(20000, u'Ж') << QString(1000, u'Ж');
        QTest::newRow("control characters before digits")
            << controlThenDigit.repeated(10000) << controlThenDigit.repeated(500);
        // A header line keeps at most 1000 UTF-16 units. One x and 499 pairs make 999; the next
        // pair would take units 1000 and 1001, so it is dropped whole rather than cut in half.
        QTest::newRow("not cut inside a pair of surrogates")
            << QStringLiteral("x") + smile.repeated(10000) << QStringLiteral("x") + smile.repeated(499);
        QTest::newRow("short") << QStringLiteral("ООО «Пример»") << QStringLiteral("ООО «Пример»");
    }
    void longValuesReadBack()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QTemporaryDir dir;
        // The velonara folder does not exist yet, so the write has to create it.
        const QString path = dir.filePath(QStringLiteral("velonara/velonara.conf"));
        RememberedValues values;
        for (QString EstimateHeader::*field : HeaderLines)
            values.header.*field = typed;
        values.folder = QStringLiteral("/home/user/") + typed;
        // The second round writes over a file that already holds the shortened values, and must
        // neither fail nor shorten them again.
        for (int time = 1; time <= 2; ++time) {
            QString why;
            QVERIFY2(WriteRememberedValues(values, &why, path), qPrintable(why));
        }
        const RememberedRead read = ReadRememberedValues(path);
        QCOMPARE(read.problem, QString());
        for (QString EstimateHeader::*field : HeaderLines)
            QCOMPARE(read.values.header.*field, kept);
        // The folder is kept whole or not at all, since a path cut short would name some other
        // place.
        QCOMPARE(read.values.folder, kept == typed ? values.folder : QString());
    }

    // A file the program must not write over is named when read, and left
    // byte for byte as it was when the values are written; through a link,
    // the file it leads to is left too. A file read whole but without room
    // for the values is read, not written.
    void fileNotReadIsNotWrittenOver_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("readable");
        const QByteArray valid("[estimate]\ndesigner=АО «Дом»\n");
        QTest::newRow("a line that is not a key")
            << QByteArray("[estimate]\ndesigner=А\nзаметки на полях\ncompiler=Б\n") << false << false;
        QTest::newRow("a comment QSettings cannot take") << "# заметки\n" + valid << false << false;
        QTest::newRow("a link to a text of the user's") << valid << true << false;
        QByteArray full = valid + "[notes]\n";
        // Stops at the first line that brings the file to 48 KiB: still small enough to be read,
        // but with no room for the values. The numbered keys keep the lines from replacing one
        // another.
        for (int note = 0; full.size() < 48 * 1024; ++note)
            full += "note" + QByteArray::number(note) + '=' + QByteArray(40, 'x') + '\n';
        QTest::newRow("no room left for the values") << full << false << true;
    }
    void fileNotReadIsNotWrittenOver()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, linked);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        const QString own = dir.filePath(QStringLiteral("notes.txt"));
        // In the linked case the settings path is a link to the user's notes.txt; otherwise both
        // names mean the same file.
        const QString path = linked ? dir.filePath(QStringLiteral("velonara.conf")) : own;
        {
            QFile file(own);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        if (linked)
            QVERIFY(QFile::link(own, path));
        const RememberedRead read = ReadRememberedValues(path);
        if (readable)
            QCOMPARE(read.problem, QString());
        else
            QVERIFY2(read.problem.contains(path), qPrintable(read.problem));
        RememberedValues values;
        values.header.designer = QStringLiteral("ООО «Новое»");
        QString why;
        // The write has to refuse by itself: nothing of the earlier read is passed to it.
        QVERIFY(!WriteRememberedValues(values, &why, path));
        QVERIFY2(why.contains(path), qPrintable(why));
        QFile file(own);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        // A save that put a new file in the link's place would leave the notes untouched and so
        // pass the byte comparison; this check would catch it.
        QCOMPARE(QFileInfo(path).isSymLink(), linked);
    }

private:
    // The firm's lines, which the window remembers.
    static constexpr std::array<QString EstimateHeader::*, 4> HeaderLines{
        &EstimateHeader::designer, &EstimateHeader::head, &EstimateHeader::chiefEngineer, &EstimateHeader::compiler};

    // Removed with everything in it when the test object is destroyed, so no run finds files of an
    // earlier one.
    QTemporaryDir m_folder;
};

// Supplies a main with the application object, which must exist before fonts can be used to lay
// out pages. The .moc include has to follow in this same file, because a class with Q_OBJECT is
// declared in a .cpp here and not in a header.
QTEST_MAIN(TestEstimateDocument)
#include "test_estimate_document.moc"
