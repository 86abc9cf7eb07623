/*
 * Runs the reader program as a child process and exchanges frames with it, one request and one
 * answer at a time, blocking the calling thread meanwhile. Construction does the whole opening in
 * order: start, a status byte, title, default topic, charset, then the topic's page. Later reads
 * go through ask(), which sends, and answer(), which waits. m_awaiting and m_pending tell an
 * expected answer from a stray one. A failed exchange ends in breakWith(), and from then on
 * m_status turns requests away.
 */
#include "book_client.h"

#include "book_protocol.h"
#include "program_folder.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>

namespace {

// How long a killed reader may take to be reaped.
constexpr int ReapMilliseconds = 1000;
// How often a wait for an answer looks whether its thread is asked to stop.
constexpr int InterruptionCheckMilliseconds = 20;

QByteArray request(BookProtocol::Request what)
{
    return QByteArray(1, char(what));
}

} // namespace

// m_opening starts counting before the process is launched, so launching it uses up part of the
// same limit.
BookClient::BookClient(const QString &bookPath, const QString &readerProgram, int answerMilliseconds,
                       BookAnswerLimits limits)
    : m_path(bookPath), m_program(readerProgram.isEmpty() ? AppFolder() + QLatin1String(ReaderName) : readerProgram),
      m_answerMilliseconds(answerMilliseconds), m_limits(limits), m_opening(answerMilliseconds)
{
    open(m_opening);
}

// Does not go through breakWith(), so destroying a working client does not call m_onBroken.
BookClient::~BookClient()
{
    if (m_reader && m_reader->state() != QProcess::NotRunning) {
        m_reader->kill();
        m_reader->waitForFinished(ReapMilliseconds);
    }
}

void BookClient::open(QDeadlineTimer deadline)
{
    // A folder gives NotRegularFile, a path to nothing CannotOpen. In these cases, and without a
    // reader program, m_reader stays null, which breakWith() and the destructor allow for.
    const QFileInfo book(m_path); // looked at, not opened
    if (!book.isFile()) {
        m_status = book.exists() ? BookStatus::NotRegularFile : BookStatus::CannotOpen;
        return;
    }
    if (!QFileInfo(m_program).isExecutable()) {
        m_status = BookStatus::ReaderMissing;
        return;
    }
    m_reader = std::make_unique<QProcess>();
    m_reader->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    watchUnasked();
    m_awaiting = true; // the reader's first frame
    m_reader->start(m_program, {book.absoluteFilePath()});
    if (!m_reader->waitForStarted(int(deadline.remainingTime()))) {
        breakWith(BookStatus::ReaderFailed);
        return;
    }
    // Set before the first answer, since ask() refuses and breakWith() stays silent unless the
    // status is Readable; a failure below replaces it.
    m_status = BookStatus::Readable;
    const std::optional<QByteArray> opened = answer(1, deadline);
    if (!opened)
        return;
    // The byte is compared as unsigned before it becomes a BookStatus, so 0xff counts as 255 and
    // is refused, not taken as -1.
    if (opened->size() != 1 || quint8(opened->front()) > quint8(LastBookStatus)) {
        breakWith(BookStatus::BadAnswer);
        return;
    }
    if (BookStatus(opened->front()) != BookStatus::Readable) {
        breakWith(BookStatus(opened->front()));
        return;
    }
    using BookProtocol::Request;
    // Each question is asked only if the one before was answered, so a charset means that all
    // three are there, and the members are set together or not at all.
    const std::optional<QByteArray> title = ask(request(Request::Title), m_limits.title, deadline);
    const std::optional<QByteArray> topic =
        title ? ask(request(Request::DefaultTopic), m_limits.defaultTopic, deadline) : std::nullopt;
    const std::optional<QByteArray> charset =
        topic ? ask(request(Request::FallbackCharset), m_limits.charset, deadline) : std::nullopt;
    if (!charset)
        return;
    m_title = QString::fromUtf8(*title);
    m_defaultTopic = QString::fromUtf8(*topic);
    m_fallbackCharset = *charset;
    const QString page = m_defaultTopic.section(u'#', 0, 0);
    if (page.isEmpty())
        return;
    // Fills the one-object cache, so that the window's first read() of this page needs no
    // exchange. A missing page leaves the book readable.
    if (const std::optional<QByteArray> bytes = object(char(Request::Object), page.toUtf8(), deadline)) {
        m_lastPath = page;
        m_lastBytes = *bytes;
    }
}

std::optional<QByteArray> BookClient::read(const QString &objectPath)
{
    if (!readable())
        return std::nullopt;
    if (objectPath == m_lastPath)
        return m_lastBytes;
    const std::optional<QByteArray> bytes =
        object(char(BookProtocol::Request::Object), objectPath.toUtf8(), nextDeadline());
    if (bytes) {
        m_lastPath = objectPath;
        m_lastBytes = *bytes;
    }
    return bytes;
}

std::optional<QByteArray> BookClient::contents()
{
    if (!readable())
        return std::nullopt;
    return object(char(BookProtocol::Request::Contents), {}, nextDeadline());
}

std::optional<QByteArray> BookClient::index()
{
    if (!readable())
        return std::nullopt;
    return object(char(BookProtocol::Request::Index), {}, nextDeadline());
}

BookProtocol::PageList BookClient::pages()
{
    const std::optional<QByteArray> answer =
        ask(request(BookProtocol::Request::Pages), m_limits.pageList, nextDeadline());
    if (!answer)
        return {};
    std::optional<BookProtocol::PageList> list = BookProtocol::ReadPageList(*answer);
    if (!list) {
        breakWith(BookStatus::BadAnswer);
        return {};
    }
    return std::move(*list);
}

// With 1000 ms in all, a read begun 300 ms after construction has 700 left, and one begun after
// 1200 ms gets a full 1000.
QDeadlineTimer BookClient::nextDeadline() const
{
    return m_opening.hasExpired() ? QDeadlineTimer(m_answerMilliseconds) : m_opening;
}

// The first byte of a reply says whether the object was found, and its bytes follow. Missing must
// stand alone; any other reply, even an empty one, breaks the reader.
std::optional<QByteArray> BookClient::object(char what, QByteArrayView name, QDeadlineTimer deadline)
{
    const std::optional<QByteArray> reply = ask(what + name.toByteArray(), m_limits.object, deadline);
    if (!reply)
        return std::nullopt;
    if (reply->startsWith(BookProtocol::Found))
        return reply->sliced(1);
    if (*reply != QByteArray(1, BookProtocol::Missing))
        breakWith(BookStatus::BadAnswer);
    return std::nullopt;
}

std::optional<QByteArray> BookClient::ask(QByteArrayView request, quint32 maxBytes, QDeadlineTimer deadline)
{
    if (!readable())
        return std::nullopt;
    // Whatever has arrived before the request is sent would otherwise be taken for its answer.
    m_pending += m_reader->readAllStandardOutput();
    if (!m_pending.isEmpty()) { // an answer nobody asked for
        breakWith(BookStatus::BadAnswer);
        return std::nullopt;
    }
    const QByteArray frame = BookProtocol::Frame(request);
    // Set before the write, so that the handler in watchUnasked() leaves the answer's bytes to
    // answer().
    m_awaiting = true;
    if (m_reader->write(frame) != frame.size()) {
        breakWith(BookStatus::ReaderFailed);
        return std::nullopt;
    }
    return answer(maxBytes, deadline);
}

std::optional<QByteArray> BookClient::answer(quint32 maxBytes, QDeadlineTimer deadline)
{
    // Output is taken before the reader's state is looked at, so a whole answer sent just before
    // it ended still counts. Each wait lasts from 1 to 20 ms: with 500 ms left it is 20, with 7
    // left it is 7.
    for (;;) {
        m_pending += m_reader->readAllStandardOutput();
        QByteArray payload;
        switch (BookProtocol::TakeFrame(m_pending, payload, maxBytes)) {
        case BookProtocol::Take::Taken:
            if (!m_pending.isEmpty()) { // more than was asked for
                breakWith(BookStatus::BadAnswer);
                return std::nullopt;
            }
            m_awaiting = false;
            return payload;
        case BookProtocol::Take::TooLarge:
            breakWith(BookStatus::BadAnswer);
            return std::nullopt;
        case BookProtocol::Take::Incomplete:
            break;
        }
        if (m_reader->state() == QProcess::NotRunning) {
            breakWith(BookStatus::ReaderFailed);
            return std::nullopt;
        }
        if (deadline.hasExpired()) {
            breakWith(BookStatus::ReaderTimedOut);
            return std::nullopt;
        }
        // A thread asked to stop (the one building the search index) stops
        // waiting: the reader is left, and its answer with it.
        if (QThread::currentThread()->isInterruptionRequested()) {
            breakWith(BookStatus::ReaderTimedOut);
            return std::nullopt;
        }
        // Also returns when the reader ends; the loop then sees it.
        m_reader->waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, InterruptionCheckMilliseconds)));
    }
}

void BookClient::watchUnasked()
{
    QObject::connect(m_reader.get(), &QProcess::readyReadStandardOutput, m_reader.get(), [this] {
        if (m_awaiting || !readable())
            return;
        // Read no more of it; broken once the reading that noticed is over.
        m_reader->closeReadChannel(QProcess::StandardOutput);
        // The reader is the context object, so a call still queued when it is destroyed is dropped
        // with it. The status is looked at again because another failure may have come first.
        QMetaObject::invokeMethod(
            m_reader.get(),
            [this] {
                if (readable())
                    breakWith(BookStatus::BadAnswer);
            },
            Qt::QueuedConnection);
    });
}

// The status changes before the kill, because waiting for the end can deliver more output, and the
// handler must by then see a broken book. The callback comes last, when the state is settled, and
// only on the change from Readable, so a second failure does not repeat it.
void BookClient::breakWith(BookStatus why)
{
    const bool wasReadable = readable();
    m_status = why;
    m_awaiting = false;
    m_pending.clear();
    m_lastPath.clear();
    if (m_reader) {
        m_reader->kill();
        m_reader->waitForFinished(ReapMilliseconds);
    }
    if (wasReadable && m_onBroken)
        m_onBroken();
}
