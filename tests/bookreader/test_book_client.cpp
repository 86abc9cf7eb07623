#include "book_client.h"
#include "book_protocol.h"
#include "book_service.h"
#include "chm_sitemap.h"
#include "crafted_books.h"
#include "system_files.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Test tables hold their cells by meta-type; this lets a _data function add a BookStatus column
// and QFETCH take it back.
Q_DECLARE_METATYPE(BookStatus)

namespace {

// Long enough for a loaded machine; only the hanging stand-ins wait it out.
constexpr int AnswerMilliseconds = 3000;

// STAND_IN_READER must expand to a string literal, as QStringLiteral takes nothing else.
QString standIn()
{
    return QStringLiteral(STAND_IN_READER);
}

// The reader has to lie in the test executable's own folder. applicationDirPath() needs an
// application object, so call this from a test, not from a static initialiser.
QString realReader()
{
    return QCoreApplication::applicationDirPath() + u'/' + QLatin1String(BookClient::ReaderName);
}

} // namespace

// A slot ending in _data fills the table of the slot it is named after, which then runs once for
// each row. A failed QVERIFY or QCOMPARE leaves its slot at once, so later lines may dereference
// an optional that an earlier one checked.
class TestBookClient : public QObject
{
    Q_OBJECT

private slots:
    // One client answers all these requests in turn, so an answer that got out of step with its
    // request would show in the checks after it.
    void goodBookReads()
    {
        const QString path = write("Spravochnik.chm", FixtureBook());
        BookClient book(path, realReader(), AnswerMilliseconds);
        QCOMPARE(book.status(), BookStatus::Readable);
        QCOMPARE(book.title(), QStringLiteral("Справочник базовых цен"));
        QCOMPARE(book.defaultTopic(), QStringLiteral("/index.htm"));
        QCOMPARE(book.fallbackCharset(), QByteArray("windows-1251"));
        const std::optional<QByteArray> page = book.read(QStringLiteral("/page2.htm"));
        QVERIFY(page && page->contains("Second page"));
        const std::optional<QByteArray> picture = book.read(QStringLiteral("/pic.png"));
        // The hex escape ends before P, which is no hex digit: the literal is the byte 0x89 and
        // then "PNG", as a PNG file begins.
        QVERIFY(picture && picture->startsWith("\x89PNG"));
        const std::optional<QByteArray> contents = book.contents();
        QVERIFY(contents && contents->contains("page2.htm"));
        // The contents are in the book's code page, cp1251 for its Russian.
        QStringList names;
        for (const SitemapEntry &entry : ParseSitemap(*contents, book.fallbackCharset()))
            names << entry.name;
        QVERIFY2(names.contains(QStringLiteral("Страница в windows-1251")) && names.contains(QStringLiteral("Ещё")),
                 qPrintable(names.join(u'|')));
        const std::optional<QByteArray> index = book.index();
        QVERIFY(index && index->contains("prices.htm"));
        const BookProtocol::PageList list = book.pages();
        const QStringList pages = list.paths;
        // Equal numbers mean that the list left none of the book's pages out.
        QCOMPARE(list.bookPages, pages.size());
        for (const char *page : {"/index.htm", "/page2.htm", "/prices.htm", "/links.htm"})
            QVERIFY2(pages.contains(QLatin1String(page)), page);
        // The picture was read above, yet it is no page: the list holds less than read() can give.
        QVERIFY(!pages.contains(QStringLiteral("/pic.png")) && !pages.contains(QStringLiteral("/toc.hhc")));
        QVERIFY(!book.read(QStringLiteral("/missing.htm")));
        QVERIFY(book.readable()); // a missing page breaks nothing
        QVERIFY(book.read(QStringLiteral("/index.htm"))->contains("Default topic"));
    }

    // A book may lack contents and index. Both then come back as empty optionals, which must not
    // count as a fault of the reader, so the book stays readable and its pages can still be
    // listed.
    void bookWithoutContentsOrIndexReads()
    {
        BookClient book(write("Bare.chm", FixtureBook("Bare.chm")), realReader(), AnswerMilliseconds);
        QCOMPARE(book.status(), BookStatus::Readable);
        QVERIFY(!book.contents());
        QVERIFY(!book.index());
        QVERIFY(book.readable());
        QVERIFY(book.pages().paths.contains(QStringLiteral("/prices.htm")));
    }

    // The three books fail at different depths. The first has the right signature but 0xEE in
    // every byte after it, the second has one bad field in its compression settings, and the third
    // is whole up to its last 100 bytes.
    void refusedBookGivesItsReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<BookStatus>("expected");
        QTest::newRow("not a book") << QByteArray("ITSF") + QByteArray(5000, '\xee') << BookStatus::NotABook;
        QTest::newRow("no windows per reset")
            << Patched({BookPatch::ControlData, 0x14, Le32(0)}) << BookStatus::BadControlData;
        QTest::newRow("truncated") << FixtureBook().chopped(100) << BookStatus::BadContent;
    }

    // The reader process finds the reason, and the client must pass on that very status instead of
    // a general failure. Requests to a refused book give an empty optional.
    void refusedBookGivesItsReason()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(BookStatus, expected);
        BookClient book(write("Spravochnik.chm", bytes), realReader(), AnswerMilliseconds);
        QCOMPARE(book.status(), expected);
        QVERIFY(!book.read(QStringLiteral("/index.htm")));
    }

    // Opening a FIFO for reading normally blocks until something opens it for writing, so a
    // careless open would hang here instead of failing.
    void fifoIsRefusedWithoutBlocking()
    {
        if (FifosInFolders) {
            const QString path = m_dir.filePath(QStringLiteral("fifo.chm"));
            QVERIFY(MakeFifo(path));
            // The client refuses it by its kind, without opening it...
            BookClient book(path, realReader(), AnswerMilliseconds);
            QCOMPARE(book.status(), BookStatus::NotRegularFile);
            // ...and the reader, should one be given it, opens it without waiting for a writer.
            QCOMPARE(OpenCheckedBook(path).status, BookStatus::NotRegularFile);
        }
        // A folder is the second kind of irregular file, tested on every platform. A path that
        // names nothing gets a different status.
        QCOMPARE(OpenCheckedBook(m_dir.path()).status, BookStatus::NotRegularFile);
        QCOMPARE(OpenCheckedBook(m_dir.filePath("none.chm")).status, BookStatus::CannotOpen);
    }

    void readingLoopAnswersInOrderAndStopsAtAnOversizedFrame()
    {
        const CheckedBook opened = OpenCheckedBook(write("Spravochnik.chm", FixtureBook()));
        QCOMPARE(opened.status, BookStatus::Readable);
        using BookProtocol::Frame;
        // A frame is a length of four bytes, low byte first, and then the payload. The sixth item
        // is a bare length, one byte over the limit, with no payload. The "d" after it is a valid
        // request, so a loop that went on past the bad length would give itself away by a sixth
        // answer.
        QByteArray requests = Frame("t") + Frame("o/page2.htm") + Frame("o/missing.htm") + Frame("?") + Frame("")
                              + Le32(BookProtocol::MaxFrameBytes + 1) + Frame("d");
        QByteArray answers;
        QBuffer in(&requests);
        QBuffer out(&answers);
        QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        ServeBook(*opened.book, in, out);

        QList<QByteArray> got;
        QByteArray payload;
        // TakeFrame removes what it takes from the front of answers, so the loop ends when no
        // whole frame is left, and an empty array afterwards proves that no part of a frame was
        // written.
        while (BookProtocol::TakeFrame(answers, payload) == BookProtocol::Take::Taken)
            got << payload;
        QVERIFY(answers.isEmpty());
        QCOMPARE(got.size(), 5); // nothing after the oversized frame
        QCOMPARE(QString::fromUtf8(got[0]), QStringLiteral("Справочник базовых цен"));
        QVERIFY(got[1].startsWith(BookProtocol::Found) && got[1].contains("Second page"));
        QCOMPARE(got[2], QByteArray(1, BookProtocol::Missing));
        // Even an unknown or empty request gets a frame, an empty one, so that answers stay paired
        // with requests.
        QVERIFY(got[3].isEmpty() && got[4].isEmpty()); // requests it does not know
    }

    void missingReaderIsReported()
    {
        BookClient book(write("Spravochnik.chm", FixtureBook()), m_dir.filePath(QStringLiteral("no-reader")));
        QCOMPARE(book.status(), BookStatus::ReaderMissing);
    }

    void brokenReaderAtOpen_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<BookStatus>("expected");
        QTest::newRow("crash") << "crash-at-open" << BookStatus::ReaderFailed;
        QTest::newRow("hang") << "hang-at-open" << BookStatus::ReaderTimedOut;
        QTest::newRow("oversized answer") << "oversized-at-open" << BookStatus::BadAnswer;
        QTest::newRow("unknown status") << "unknown-status" << BookStatus::BadAnswer;
        QTest::newRow("answer nobody asked for") << "unasked-answer" << BookStatus::BadAnswer;
        // Refused by their length: the topic's bytes never come, and waiting for them would time out.
        QTest::newRow("title longer than the window takes") << "huge-title" << BookStatus::BadAnswer;
        QTest::newRow("default topic longer than the window takes") << "huge-topic" << BookStatus::BadAnswer;
    }

    void brokenReaderAtOpen()
    {
        QFETCH(QString, behaviour);
        QFETCH(BookStatus, expected);
        BookClient book(write(behaviour + ".chm", "stand-in"), standIn(), AnswerMilliseconds);
        if (book.readable()) // the fault shows at the next request
            QVERIFY(!book.read(QStringLiteral("/style.css")));
        // The first cause must stay as the status, and later requests must return empty instead of
        // waiting for a reader that is gone.
        QCOMPARE(book.status(), expected);
        QVERIFY(!book.read(QStringLiteral("/index.htm")));
        QVERIFY(!book.contents());
    }

    void brokenReaderLater_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<BookStatus>("expected");
        QTest::newRow("crash") << "crash-on-read" << BookStatus::ReaderFailed;
        QTest::newRow("hang") << "hang-on-read" << BookStatus::ReaderTimedOut;
        QTest::newRow("malformed answer") << "malformed-object" << BookStatus::BadAnswer;
    }

    void brokenReaderLater()
    {
        QFETCH(QString, behaviour);
        QFETCH(BookStatus, expected);
        BookClient book(write(behaviour + ".chm", "stand-in"), standIn(), AnswerMilliseconds);
        QCOMPARE(book.status(), BookStatus::Readable);
        QCOMPARE(book.title(), QStringLiteral("Stand-in"));
        QVERIFY(book.read(QStringLiteral("/index.htm"))->contains("Stand-in page"));
        int broken = 0;
        book.onBroken([&broken] { ++broken; });

        QVERIFY(!book.read(QStringLiteral("/style.css")));
        QCOMPARE(book.status(), expected);
        QCOMPARE(broken, 1);
        QVERIFY(!book.read(QStringLiteral("/index.htm"))); // broken for good, and said so once
        QCOMPARE(broken, 1);
    }

    void pageListIsTakenWithinItsLimits_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("bookPages");
        QTest::addColumn<BookStatus>("expected");
        QTest::newRow("all listed") << "stand-in" << QStringList{"/index.htm"} << 1 << BookStatus::Readable;
        QTest::newRow("more in the book than listed")
            << "unlisted-pages" << QStringList{"/index.htm"} << 3 << BookStatus::Readable;
        QTest::newRow("16 M lines") << "huge-page-list" << QStringList{} << 0 << BookStatus::BadAnswer;
        // The answer is small: 5 bytes for "20001" and 7 for each of its 20001 lines, 140012 in
        // all. It is thus the number of paths that gets it refused, not the size.
        QTest::newRow("more paths than a list holds")
            << "too-many-paths" << QStringList{} << 0 << BookStatus::BadAnswer;
    }

    // The book opens well in every row, and the status can change only with pages(). A refused
    // list comes back empty with a count of 0, never in part.
    void pageListIsTakenWithinItsLimits()
    {
        QFETCH(QString, behaviour);
        QFETCH(QStringList, paths);
        QFETCH(int, bookPages);
        QFETCH(BookStatus, expected);
        BookClient book(write(behaviour + ".chm", "stand-in"), standIn(), AnswerMilliseconds);
        QCOMPARE(book.status(), BookStatus::Readable);
        const BookProtocol::PageList list = book.pages();
        QCOMPARE(book.status(), expected);
        QCOMPARE(list.paths, paths);
        QCOMPARE(list.bookPages, bookPages);
    }

    // Writes a list with PageListAnswer and parses it with ReadPageList, so both sides are held to
    // the same limits. The number of pages in the book must survive whatever is left out.
    void pageListAnswerSaysHowManyItLeavesOut()
    {
        QStringList pages;
        // The loop includes its bound, which makes one path more than a list may hold.
        for (int page = 0; page <= BookProtocol::MaxListedPages; ++page)
            pages << QStringLiteral("/p%1.htm").arg(page);
        const std::optional<BookProtocol::PageList> list =
            BookProtocol::ReadPageList(BookProtocol::PageListAnswer(pages, pages.size()));
        QVERIFY(list);
        QCOMPARE(list->paths, pages.first(BookProtocol::MaxListedPages));
        QCOMPARE(list->bookPages, BookProtocol::MaxListedPages + 1);

        // Long paths: the list ends within its bytes.
        const QStringList longPaths(BookProtocol::MaxPageListBytes / BookProtocol::MaxPathBytes + 1,
                                    u'/' + QString(BookProtocol::MaxPathBytes - 2, u'a'));
        // Each path takes MaxPathBytes with its line break, and there is one more than
        // MaxPageListBytes holds at that size. No single path is too long, but all of them
        // together are.
        const std::optional<BookProtocol::PageList> cut =
            BookProtocol::ReadPageList(BookProtocol::PageListAnswer(longPaths, longPaths.size()));
        QVERIFY(cut && cut->paths.size() < longPaths.size() && !cut->paths.isEmpty());
        QCOMPARE(cut->bookPages, longPaths.size());

        // A name no line can hold is counted, not listed.
        const std::optional<BookProtocol::PageList> odd =
            BookProtocol::ReadPageList(BookProtocol::PageListAnswer({"/a.htm", "/b\nc.htm", "/d.htm"}, 3));
        QVERIFY(odd);
        QCOMPARE(odd->paths, QStringList({"/a.htm", "/d.htm"}));
        QCOMPARE(odd->bookPages, 3);

        // In turn: no count, a count that is no number, a negative one, more paths than the count
        // admits, a path without its leading slash, and a final line break that leaves an empty
        // path.
        for (const char *bad : {"", "x\n/a.htm", "-1", "1\n/a.htm\n/b.htm", "2\na.htm", "2\n/a.htm\n"})
            QVERIFY2(!BookProtocol::ReadPageList(QByteArray(bad)), bad);
        QVERIFY(BookProtocol::ReadPageList("0")->paths.isEmpty());
    }

    void outputNobodyAskedForEndsTheReader()
    {
        BookClient book(write("chatter.chm", "stand-in"), standIn(), AnswerMilliseconds);
        // Noticed as it comes while the program waits for nothing, or at the latest with the next answer.
        QTRY_COMPARE(book.status(), BookStatus::BadAnswer);
    }

private:
    // Returns the full path of the written book. QVERIFY returns without a value and so cannot be
    // used here; qFatal ends the whole run instead. The file is closed, and its buffer flushed,
    // when the function returns, before a reader can open it.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Lives as long as the test object, then removes itself with the books in it.
    QTemporaryDir m_dir;
};

// Creates a QCoreApplication, which realReader() and the event loop need, but no connection to a
// display.
QTEST_GUILESS_MAIN(TestBookClient)
#include "test_book_client.moc"
