// Books the reader cannot or must not read: the help window still opens,
// with the built-in reference and a line saying why, and the program goes on.
#include "book_browser.h"
#include "book_client.h"
#include "book_status_text.h"
#include "builtin_reference.h"
#include "crafted_books.h"
#include "file_bytes.h"
#include "help_window.h"
#include "program_test.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

// Lets BookStatus be the type of a column in a QTest data table, which handles its values through
// Qt's meta-type system.
Q_DECLARE_METATYPE(BookStatus)

class TestHelpUnreadable : public ProgramTest
{
    Q_OBJECT

public:
    TestHelpUnreadable() { runInTheFolder(); }

private slots:
    void unreadableBookGivesTheBuiltInReference_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty for a FIFO
        QTest::addColumn<BookStatus>("why");
        QTest::newRow("book that crashes the library")
            << Patched({BookPatch::ControlData, 0x14, Le32(0)}) << BookStatus::BadControlData;
        QTest::newRow("FIFO") << QByteArray() << BookStatus::NotRegularFile;
        // Cutting from the end keeps the start of the book as it was, so this row shows that an
        // intact beginning does not get a book accepted.
        QTest::newRow("truncated book") << FixtureBook().chopped(100) << BookStatus::BadContent;
    }

    void unreadableBookGivesTheBuiltInReference()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(BookStatus, why);
        const QString path = m_dir->filePath(HelpFileName);
        // The empty array stands for the FIFO row, so a row for an empty regular file would need
        // another marker.
        if (bytes.isEmpty()) {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else {
            writeBytes(path, bytes);
        }

        for (int press = 0; press < 2; ++press) { // and again, after closing it
            HelpWindow *help = m_program->openHelp();
            QVERIFY(help);
            expectFallback(help, why);
            help->close();
            // The wait runs the event loop until the closed window is gone from the main window's
            // children, so the second pass starts with no help window left over.
            QTRY_VERIFY(m_program->window()->findChildren<HelpWindow *>().isEmpty());
        }
        QVERIFY(m_program->window()->isVisible());
    }

    void readerBreakingLaterGivesTheBuiltInReference()
    {
        const QString path = m_dir->filePath(QStringLiteral("crash-on-read.chm"));
        // The book is just created and left empty: what BookClient reports about it here comes
        // through the reader program passed to it.
        QFile book(path);
        QVERIFY(book.open(QIODevice::WriteOnly));
        book.close();
        auto client = std::make_unique<BookClient>(path, QStringLiteral(STAND_IN_READER), 3000);
        // Shows that the book was accepted at first, so the failure below belongs to later
        // reading. It has to come before std::move, which leaves client null.
        QCOMPARE(client->status(), BookStatus::Readable);
        // Its page links a style sheet, and reading that crashes the stand-in.
        auto *help = new HelpWindow(std::move(client), m_program->window());
        help->show();
        // The failure shows up while the page is loading, so the test waits for its text. If it
        // does not come, the page's text is printed instead.
        QTRY_VERIFY2(help->page()->toPlainText().contains(BookStatusText(BookStatus::ReaderFailed)),
                     qPrintable(help->page()->toPlainText()));
        expectFallback(help, BookStatus::ReaderFailed);
        help->close();
    }

private:
    // Shared by both tests: title, file name, reason and a figure from the reference must all be
    // there. A failed check returns from this helper and not from its caller, though the test is
    // already marked as failed.
    static void expectFallback(HelpWindow *help, BookStatus why)
    {
        const QString text = help->page()->toPlainText();
        QCOMPARE(help->windowTitle(), ReferenceTitle);
        QVERIFY2(text.contains(QStringLiteral("«%1» не удалось прочитать").arg(HelpFileName)), qPrintable(text));
        QVERIFY2(text.contains(BookStatusText(why)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("7,256")));
    }
};

QTEST_MAIN(TestHelpUnreadable)
#include "test_help_unreadable.moc"
