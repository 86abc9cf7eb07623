/*
 * Starts reader programs as child processes on a book in a temporary folder, and checks that they
 * work while confined. RunningReader waits for the first frame, which carries the book's status;
 * after that ask() sends a request and waits for its answer, one at a time. The program's own
 * reader is examined through /proc, while hostile_reader is told by requests starting with "!" to
 * try forbidden calls or to flood its error output. After such a request the title is asked for
 * again, to show that the process is still alive and reading.
 */
#include "book_client.h"
#include "book_protocol.h"
#include "book_status.h"
#include "crafted_books.h"
#include "file_bytes.h"
#include "reader_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(BookStatus)
#include <sys/resource.h>

namespace {

// Long enough for a loaded machine; only a broken reader waits it out.
constexpr int AnswerMilliseconds = 10000;
// Negative, since 0 would be a valid limit that forbids writing to files altogether.
constexpr qint64 NoLimit = -1;

QString besideTest(const char *program)
{
    return QCoreApplication::applicationDirPath() + u'/' + QLatin1String(program);
}

// A reader run by hand, to ask what the client never asks.
class RunningReader
{
public:
    // Blocks until the reader has sent its status or the wait has failed. The status stays empty
    // if no frame comes or if its payload is not exactly one byte, and an empty status equals no
    // BookStatus in the comparisons.
    RunningReader(const QString &program, const QString &book, const QString &errorFile = {},
                  qint64 fileSizeLimit = NoLimit)
    {
        // Opened for appending so that the bytes a test has put into the file beforehand stay
        // there.
        if (!errorFile.isEmpty())
            m_process.setStandardErrorFile(errorFile, QIODevice::Append);
        if (fileSizeLimit != NoLimit) {
            // The modifier runs in the child before the program is started, so the limit binds the
            // reader and not this test. Writing to a file beyond it raises SIGXFSZ, which by
            // default ends the process; pipes are not affected.
            m_process.setChildProcessModifier([fileSizeLimit] {
                const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
                setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        m_process.start(program, {book});
        const std::optional<QByteArray> status = frame();
        if (status && status->size() == 1)
            m_status = BookStatus(status->front());
    }

    ~RunningReader()
    {
        // Waiting after the kill makes sure the process is gone before QProcess is destroyed and
        // before a test looks at the files it wrote.
        m_process.kill();
        m_process.waitForFinished(AnswerMilliseconds);
    }

    std::optional<BookStatus> status() const { return m_status; }
    qint64 pid() const { return m_process.processId(); }

    // The answer, or NoAnswer when none comes.
    QByteArray ask(const QByteArray &request)
    {
        // write() only queues the request. No event loop runs here, so it is the wait inside
        // frame() that sends it.
        m_process.write(BookProtocol::Frame(request));
        return frame().value_or(NoAnswer);
    }
    static constexpr const char *NoAnswer = "(no answer)";

private:
    // Reads on until a whole frame has arrived, whatever pieces the pipe delivers it in; m_buffer
    // keeps the unfinished part between reads and calls. The time limit applies to each wait, not
    // to the frame as a whole. Nothing is returned when a wait times out or the process has ended.
    std::optional<QByteArray> frame()
    {
        QByteArray payload;
        while (BookProtocol::TakeFrame(m_buffer, payload) != BookProtocol::Take::Taken) {
            if (!m_process.waitForReadyRead(AnswerMilliseconds))
                return std::nullopt;
            m_buffer += m_process.readAllStandardOutput();
        }
        return payload;
    }

    QProcess m_process;
    QByteArray m_buffer;
    std::optional<BookStatus> m_status;
};

const QString Title = QStringLiteral("Справочник базовых цен");

} // namespace

class TestReaderSandbox : public QObject
{
    Q_OBJECT

private slots:
    // m_dir lasts for the whole run, while init() runs before each row. Writing both files anew
    // keeps a row that damaged them from spoiling the next.
    void init()
    {
        QVERIFY(m_dir.isValid());
        writeBytes(book(), FixtureBook());
        writeBytes(privateFile(), "the user's secret");
    }

    void programsReaderRunsSandboxed()
    {
        RunningReader reader(besideTest(BookClient::ReaderName), book());
        QCOMPARE(reader.status(), BookStatus::Readable);
        QFile status(QStringLiteral("/proc/%1/status").arg(reader.pid()));
        QVERIFY(status.open(QIODevice::ReadOnly));
        const QByteArray facts = status.readAll();
        // The newlines and the tab make these match whole lines of the status file. Without
        // privileges, a process must set NoNewPrivs before it can install a seccomp filter.
        QVERIFY2(facts.contains("\nNoNewPrivs:\t1\n"), facts.constData());
        QVERIFY2(facts.contains("\nSeccomp:\t2\n"), facts.constData()); // a filter
        QCOMPARE(reader.ask("t"), Title.toUtf8());
    }

    // The refusal is said from inside the sandbox too, before anything else
    // has run there.
    void refusedBookIsSaidInTheSandbox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<BookStatus>("expected");
        QTest::newRow("missing") << "none.chm" << BookStatus::CannotOpen;
        // The name "." resolves to the temporary folder itself.
        QTest::newRow("a folder") << "." << BookStatus::NotRegularFile;
        QTest::newRow("not a book") << "private.txt" << BookStatus::NotABook;
    }

    void refusedBookIsSaidInTheSandbox()
    {
        QFETCH(QString, name);
        QFETCH(BookStatus, expected);
        RunningReader reader(besideTest(BookClient::ReaderName), m_dir.filePath(name));
        QCOMPARE(reader.status(), expected);
    }

    void hostileCallsAreRefused_data()
    {
        // A request is "!", the call to try and, where the call needs one, its target: a path in
        // the file system's encoding or a process number.
        QTest::addColumn<QByteArray>("request");
        const QByteArray bookName = QFile::encodeName(book());
        QTest::newRow("read a private file") << "!open " + QFile::encodeName(privateFile());
        QTest::newRow("read the book anew") << "!open " + bookName;
        QTest::newRow("create a file") << "!create " + QFile::encodeName(m_dir.filePath(QStringLiteral("new.txt")));
        QTest::newRow("delete the book") << "!unlink " + bookName;
        QTest::newRow("rename the book") << "!rename " + bookName;
        QTest::newRow("local socket") << QByteArray("!unix-socket");
        QTest::newRow("network socket") << QByteArray("!inet-socket");
        QTest::newRow("new process") << QByteArray("!fork");
        QTest::newRow("another program") << QByteArray("!exec /bin/true");
        QTest::newRow("signal the program") << "!signal " + QByteArray::number(QCoreApplication::applicationPid());
        QTest::newRow("code of its own") << QByteArray("!executable-memory");
    }

    void hostileCallsAreRefused()
    {
        QFETCH(QByteArray, request);
        RunningReader reader(besideTest("hostile_reader"), book());
        QCOMPARE(reader.status(), BookStatus::Readable);
        // The refused call returns an error instead of ending the process, which is why the reader
        // can report it and go on.
        QCOMPARE(reader.ask(request), QByteArray("refused: EPERM"));
        QCOMPARE(reader.ask("t"), Title.toUtf8()); // and it goes on reading
        // The exact listing shows that nothing was created, renamed or deleted. Ignoring case puts
        // private.txt before Spravochnik.chm; a case-sensitive order would be the reverse.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
                 QStringList({QStringLiteral("private.txt"), QStringLiteral("Spravochnik.chm")}));
        QCOMPARE(readBytes(book()), FixtureBook());
    }

    void diagnosticsDoNotEndTheReader_data()
    {
        QTest::addColumn<int>("filled");           // bytes the error file holds before
        QTest::addColumn<qint64>("fileSizeLimit"); // the limit the reader is started with
        QTest::addColumn<qint64>("said");
        QTest::addColumn<qint64>("kept"); // of what it said, what the file holds
        QTest::newRow("a message") << 1000 << NoLimit << qint64(300) << qint64(300);
        // A megabyte is said, but the file may grow by no more than ReaderDiagnosticBytes.
        QTest::newRow("a flood") << 1000 << NoLimit << qint64(1024 * 1024) << ReaderDiagnosticBytes;
        // The file already holds as many bytes as the limit allows, so nothing can be added: 300
        // said, 0 kept, and the reader must survive the attempt.
        QTest::newRow("a file at its limit") << 1000 << qint64(1000) << qint64(300) << qint64(0);
        QTest::newRow("a file past its limit") << 5000 << qint64(1000) << qint64(300) << qint64(0);
    }

    void diagnosticsDoNotEndTheReader()
    {
        QFETCH(int, filled);
        QFETCH(qint64, fileSizeLimit);
        QFETCH(qint64, said);
        QFETCH(qint64, kept);
        const QString errors = m_dir.filePath(QStringLiteral("errors.log"));
        writeBytes(errors, QByteArray(filled, 'e'));
        {
            RunningReader reader(besideTest("hostile_reader"), book(), errors, fileSizeLimit);
            QCOMPARE(reader.status(), BookStatus::Readable);
            // The reader answers "!say" with the number of bytes that were kept, and the file's
            // size below confirms it independently.
            QCOMPARE(reader.ask("!say " + QByteArray::number(said)), QByteArray::number(kept));
            QCOMPARE(reader.ask("t"), Title.toUtf8());
        }
        // The inner block has ended the reader by now, so the size is final. For the first row it
        // is 1000 + 300 = 1300.
        QCOMPARE(QFileInfo(errors).size(), filled + kept);
        // The folder is shared, and a leftover log would upset the exact listing in
        // hostileCallsAreRefused.
        QVERIFY(QFile::remove(errors));
    }

private:
    QString book() const { return m_dir.filePath(QStringLiteral("Spravochnik.chm")); }
    QString privateFile() const { return m_dir.filePath(QStringLiteral("private.txt")); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestReaderSandbox)
#include "test_reader_sandbox.moc"
