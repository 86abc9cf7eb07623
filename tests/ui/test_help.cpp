/*
 * Opens the help window on sample books and checks what it shows: the start page, links, pictures
 * and style sheets, the notices for pages it refuses, and the built-in reference when no book can
 * be read. UseBook() comes before openHelp(), and a test that leaves it out gets the built-in
 * text. Further pages are reached by real clicks, which need the window exposed first. To prove
 * that nothing outside the book is opened, files that would leave a visible trace and watched
 * FIFOs are laid out before the page is shown.
 */
#include "book_browser.h"
#include "file_bytes.h"
#include "help_window.h"
#include "program_test.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Counts how often something opens a FIFO for reading, and never leaves the
// opener waiting: each open is met by a writer that closes at once.
class FifoWatch
{
public:
    // Removes whatever holds the path first, since mkfifo() fails on an existing name. The thread
    // starts only once the FIFO exists, so watching() tells whether the count means anything.
    explicit FifoWatch(const QString &path) : m_path(QFile::encodeName(path))
    {
        ::unlink(m_path.constData());
        if (::mkfifo(m_path.constData(), 0600) == 0)
            m_writer = std::thread([this] { meetReaders(); });
    }
    ~FifoWatch()
    {
        // The thread has to be joined before the members go, as destroying a joinable std::thread
        // ends the program. After an earlier stop() this call just finds nothing to join.
        stop();
        ::unlink(m_path.constData());
    }
    bool watching() const { return m_writer.joinable(); }

    // Ends the watch: the number of opens seen.
    int stop()
    {
        if (m_writer.joinable()) {
            // Set before the open below, so the writer that this open releases already sees it and
            // doesn't count it.
            m_stopping = true;
            // With O_NONBLOCK a reader's open returns at once even with no writer. It stays open
            // until after the join, so a writer that comes round to its own open late still gets
            // through.
            const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK); // lets the writer through
            m_writer.join();
            if (reader >= 0)
                ::close(reader);
        }
        return m_opens;
    }

private:
    void meetReaders()
    {
        // The open for writing blocks until a reader comes, so a turn is one meeting. After two
        // opens and a stop() the count is 2: the third meeting is with stop() itself and returns
        // with last set.
        for (;;) {
            const int writer = ::open(m_path.constData(), O_WRONLY);
            const bool last = m_stopping;
            if (writer >= 0)
                ::close(writer);
            // A failed open ends the thread too, or the loop would spin on the error.
            if (last || writer < 0)
                return;
            ++m_opens;
        }
    }

    QByteArray m_path;
    // Has to be started in the constructor's body, not in the initialiser list: the atomics it
    // reads are declared after it.
    std::thread m_writer;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_opens{0};
};

// The sizes of the pictures the document holds for its page.
QList<QSize> pictureSizes(QTextDocument *document)
{
    QList<QSize> sizes;
    // Blocks are walked through the whole document, those in table cells included; a picture is a
    // fragment whose format carries its name.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QVariant picture =
                document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
            // The document may hold a pixmap or an image. Anything else converts to a null image,
            // size 0 by 0, and still has an entry in the list.
            sizes << (picture.userType() == QMetaType::QPixmap ? picture.value<QPixmap>().size()
                                                               : picture.value<QImage>().size());
        }
    }
    return sizes;
}

} // namespace

class TestHelp : public ProgramTest
{
    Q_OBJECT

public:
    TestHelp() { runInTheFolder(); }

private slots:
    void defaultTopicShows()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QCOMPARE(help->windowTitle(), QStringLiteral("Справочник базовых цен"));
        QCOMPARE(help->page()->source().path(), QStringLiteral("/index.htm"));
        QVERIFY(help->page()->toPlainText().contains("Default topic"));
        // A window of its own that belongs to the main one and doesn't block it.
        QVERIFY(help->isWindow());
        QCOMPARE(help->parentWidget(), m_program->window());
        QCOMPARE(help->windowModality(), Qt::NonModal);
    }

    void withoutDefaultTopicTheFirstListedPageShows()
    {
        UseBook(m_dir->path(), QStringLiteral(BOOK_WITHOUT_DEFAULT_TOPIC));
        HelpWindow *help = m_program->openHelp();
        QCOMPARE(help->page()->source().path(), QStringLiteral("/page2.htm")); // first in its contents
        QVERIFY(help->page()->toPlainText().contains("Second page"));
        // The page the contents pane opens first, not the entry commented out before it.
        auto *contents = help->findChild<QTreeWidget *>("helpContents");
        QVERIFY(contents);
        QCOMPARE(contents->topLevelItem(0)->data(0, Qt::UserRole).toString(), help->page()->source().path());
    }

    void pictureComesFromTheBook()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QVariant resource = help->page()->document()->resource(QTextDocument::ImageResource, QUrl("pic.png"));
        // The resource may come as a decoded image or as the file's bytes; bytes are decoded here.
        QImage picture = resource.value<QImage>();
        if (picture.isNull())
            picture.loadFromData(resource.toByteArray());
        QCOMPARE(picture.size(), QSize(12, 8));
        // Beyond being loaded, the picture has to be painted.
        QVERIFY(shows(help->page(), QColor(0, 0xa0, 0))); // the picture's green
        // the book's style sheet colours its headings
        QTextCursor heading = help->page()->document()->find("Default topic");
        QCOMPARE(heading.charFormat().foreground().color(), QColor(0xc0, 0, 0));
    }

    void linksStayInTheBook_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("shows");
        QTest::newRow("second page") << "second page"
                                     << "/page2.htm"
                                     << "Second page";
        QTest::newRow("windows-1251 page") << "windows-1251 page"
                                           << "/cp1251.htm"
                                           << "Базовые цены";
        // A link out of the book leaves the page as it was, so the expected page is the starting
        // one.
        QTest::newRow("outside link opens nothing") << "an outside site"
                                                    << "/index.htm"
                                                    << "Default topic";
    }

    void linksStayInTheBook()
    {
        QFETCH(QString, link);
        QFETCH(QString, page);
        QFETCH(QString, shows);
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        clickLink(help->page(), link);
        QCOMPARE(help->page()->source().path(), page);
        QVERIFY2(help->page()->toPlainText().contains(shows), qPrintable(help->page()->toPlainText()));
    }

    void onlyTheBookIsRead()
    {
        const QString outside = QStringLiteral(OUTSIDE_BOOK);
        QVERIFY(QDir().mkpath(outside));
        // Bait: a heading in #00c000 would show that this sheet was read, and the check below
        // looks for that colour.
        writeBytes(outside + "/outside.css", "h1 { color: #00c000 }");
        // At 20 by 10 the picture can't be mistaken for the placeholders of at most 1 by 1 that
        // are expected.
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(outside + "/outside.png"));
        QVERIFY(picture.save(m_dir->filePath("here.png")));
        FifoWatch fifo(outside + "/fifo");
        // Without this a FIFO that could not be made would pass as one that nobody opened.
        QVERIFY(fifo.watching());
        FifoWatch fifoHere(m_dir->filePath("fifo.png"));
        QVERIFY(fifoHere.watching());
        // a picture named like the book's style sheet: Qt would look for it here
        FifoWatch styleSheetHere(m_dir->filePath("style.css"));
        QVERIFY(styleSheetHere.watching());

        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        clickLink(help->page(), "other pages");
        clickLink(help->page(), "a page naming outside files");
        help->grab(); // draws its pictures and backgrounds

        QCOMPARE(fifo.stop(), 0);
        QCOMPARE(fifoHere.stop(), 0);
        QCOMPARE(styleSheetHere.stop(), 0);
        QCOMPARE(help->page()->source().path(), QStringLiteral("/outside.htm"));
        const QString text = help->page()->toPlainText();
        QVERIFY2(text.contains("Outside page text") && text.contains("Cell text"), qPrintable(text));
        QTextCursor heading = help->page()->document()->find("Outside page text");
        QVERIFY(heading.charFormat().foreground().color() != QColor(0, 0xc0, 0));
        const QList<QSize> pictures = pictureSizes(help->page()->document());
        // The count comes first, since an empty list would pass the loop below.
        QCOMPARE(pictures.size(), 8);
        for (const QSize &size : pictures)
            QVERIFY2(size.width() <= 1 && size.height() <= 1, qPrintable(QString::number(size.width())));
    }

    void styleSheetsAndPicturesBeyondTheLimitsAreLeftOut()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        clickLink(help->page(), "other pages");
        clickLink(help->page(), "a page with a heavy style sheet and picture");
        QCOMPARE(help->page()->source().path(), QStringLiteral("/heavy.htm"));
        QTextCursor heading = help->page()->document()->find("Heavy page text");
        // A null cursor would give a default format and pass the colour check for nothing.
        QVERIFY(!heading.isNull());
        QVERIFY(heading.charFormat().foreground().color() != QColor(0, 0xc0, 0));
        // the picture too wide is left out, the one beside it shows
        QCOMPARE(pictureSizes(help->page()->document()), QList<QSize>({QSize(1, 1), QSize(12, 8)}));
    }

    void pagesItCannotShowGiveANotice_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("notice");
        QTest::newRow("missing") << "a missing page"
                                 << "/missing.htm"
                                 << "Страницы «missing.htm» в справочнике нет.";
        QTest::newRow("too large") << "a large page"
                                   << "/large.htm"
                                   << "Страница «large.htm» слишком велика, чтобы её показать.";
        QTest::newRow("tables too deep") << "deep tables"
                                         << "/deep_tables.htm"
                                         << "Страница «deep_tables.htm» слишком сложна, чтобы её показать.";
        QTest::newRow("elements too deep") << "deep elements"
                                           << "/deep_elements.htm"
                                           << "Страница «deep_elements.htm» слишком сложна, чтобы её показать.";
    }

    void pagesItCannotShowGiveANotice()
    {
        QFETCH(QString, link);
        QFETCH(QString, page);
        QFETCH(QString, notice);
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        clickLink(help->page(), "other pages");
        clickLink(help->page(), link);
        // The refused page still becomes the current one, so it has a place in the history and
        // Alt+Left leads back to the links.
        QCOMPARE(help->page()->source().path(), page);
        QVERIFY2(help->page()->toPlainText().contains(notice), qPrintable(help->page()->toPlainText()));

        // the way back works as from any page
        QTest::keyClick(help->page(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(help->page()->source().path(), QStringLiteral("/links.htm"));
        QVERIFY(help->page()->toPlainText().contains("Other pages"));
    }

    void secondPressReusesTheWindow()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *first = m_program->openHelp();
        // Minimised, so that the second opening also has to bring it back to sight.
        first->showMinimized();
        HelpWindow *second = m_program->openHelp();
        QCOMPARE(second, first);
        QVERIFY(!(second->windowState() & Qt::WindowMinimized));
        QCOMPARE(m_program->window()->findChildren<HelpWindow *>().size(), 1);

        first->close(); // deletes it
        // Deletion on close comes later through the event loop, hence the wait; opening again must
        // then build a new window.
        QTRY_VERIFY(m_program->window()->findChildren<HelpWindow *>().isEmpty());
        QVERIFY(m_program->openHelp());
    }

    void missingBookGivesTheBuiltInReference()
    {
        HelpWindow *help = m_program->openHelp();
        const QString text = help->page()->toPlainText();
        QCOMPARE(help->windowTitle(), QStringLiteral("Справочник базовых цен"));
        QVERIFY2(text.contains("«Spravochnik.chm» не найден"), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(m_dir->path())), qPrintable(text));
        QVERIFY(text.contains(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())));
        // Samples of the table's ranges and rates, then the rule beyond its last row: for 27500 m²
        // the excess has two whole thousands, so the first rate is 7,256 + 2 × 0,108 = 7,472.
        for (const char *expected : {"от 1 до 100", "свыше 21000 до 25000", "7,256", "5,805", "6,53", "1,038",
                                     "7,256 + 0,108 за каждую полную 1000 м² сверх 25000",
                                     "5,805 + 0,0864 за каждую полную 1000 м² сверх 25000",
                                     "6,53 + 0,0972 за каждую полную 1000 м² сверх 25000"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    void programFolderAsCurrentFolderIsNamedOnce()
    {
        // Makes both places to look in the same folder; the notice must then hold its name once.
        QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
        HelpWindow *help = m_program->openHelp();
        const QString text = help->page()->toPlainText();
        const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
        QVERIFY2(text.contains("«Spravochnik.chm» не найден"), qPrintable(text));
        QCOMPARE(text.count(folder), 1);
    }

    // A current folder deleted under the program has no path: only the
    // program's folder is looked in, not the root.
    void deletedCurrentFolderIsNotLookedIn()
    {
        const QString gone = m_dir->filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkdir(gone));
        QVERIFY(QDir::setCurrent(gone));
        QVERIFY(QDir().rmdir(gone));
        HelpWindow *help = m_program->openHelp();
        const QString text = help->page()->toPlainText();
        const QString folder = QDir::toNativeSeparators(AppFolder());
        // The folder comes straight after the words, so it is the first named; the next check
        // finds no separator after it, so it is also the last.
        QVERIFY2(text.contains(QStringLiteral("искали в: ") + folder), qPrintable(text));
        QVERIFY2(!text.contains(folder + QStringLiteral("; ")), qPrintable(text));
    }

    void garbageBookGivesTheBuiltInReference()
    {
        QFile garbage(m_dir->filePath("Spravochnik.chm"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // Starts with the signature of a CHM file, but the 5000 equal bytes after it are no valid
        // header: the book is found yet unreadable, which has a notice of its own.
        garbage.write(QByteArray("ITSF") + QByteArray(5000, '\xee'));
        garbage.close();

        HelpWindow *help = m_program->openHelp();
        const QString text = help->page()->toPlainText();
        QVERIFY2(text.contains("не удалось прочитать"), qPrintable(text));
        QVERIFY(text.contains("7,256"));
    }

private:
    static bool shows(QTextBrowser *browser, const QColor &colour)
    {
        const QImage shot = browser->viewport()->grab().toImage();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixelColor(x, y) == colour)
                    return true;
            }
        }
        return false;
    }

    static void clickLink(QTextBrowser *browser, const QString &text)
    {
        // Finds the first place with that text, ignoring case, as find() does by default; the
        // link's words must not occur earlier on the page.
        QTextCursor cursor = browser->document()->find(text);
        QVERIFY2(!cursor.isNull(), qPrintable(text));
        // Two characters in, the point is inside the link and not on its edge. cursorRect() is in
        // viewport coordinates, so the click goes to the viewport; nothing here scrolls, so the
        // link must already be in sight.
        cursor.setPosition(cursor.selectionStart() + 2);
        const QPoint at = browser->cursorRect(cursor).center();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
