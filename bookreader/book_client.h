#pragma once

#include "book_protocol.h"
#include "book_status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QProcess;

// The most the program takes in one answer, by what it asked: far more
// than a real book's, and all the client keeps at once. A longer answer
// is refused as soon as its length is known, before its bytes are read.
struct BookAnswerLimits {
    quint32 title = 4 * 1024;        // a window's title
    quint32 defaultTopic = 2 * 1024; // a path of the library's 512 bytes at most, and a "#part"
    quint32 charset = 64;            // a charset's name
    quint32 pageList = quint32(BookProtocol::MaxPageListBytes) + 16; // and the count before the list
    quint32 object = BookProtocol::MaxFrameBytes; // the reader's largest object: the window tells what
                                                  // it will not show by its size
};

// The reference book as the program sees it: read by velonara-chm-reader, a
// separate, limited process, so that a hostile book cannot crash or hang the
// program. Every answer has a time limit; a crash, a limit, a malformed or
// oversized answer or a time-out ends the reader, and from then on the book
// is broken, with the reason in status().
class BookClient
{
public:
    static constexpr int AnswerMilliseconds = 1000;
    static constexpr const char *ReaderName = "velonara-chm-reader" VELONARA_EXECUTABLE_SUFFIX; // .exe on Windows

    // Starts the reader beside the running program on the book, and within
    // one time limit learns its title, default topic, charset and reads the
    // default topic's page. Reads until that limit share it, as they belong
    // to the same menu press, which answers within it as a whole; later
    // reads get a limit each. readerProgram and limits are for tests only.
    explicit BookClient(const QString &bookPath, const QString &readerProgram = QString(),
                        int answerMilliseconds = AnswerMilliseconds, BookAnswerLimits limits = BookAnswerLimits());
    ~BookClient();
    BookClient(const BookClient &) = delete;
    BookClient &operator=(const BookClient &) = delete;

    // Readable while the reader works; else why the book cannot be read.
    BookStatus status() const { return m_status; }
    bool readable() const { return m_status == BookStatus::Readable; }

    QString path() const { return m_path; }
    QString title() const { return m_title; }
    QString defaultTopic() const { return m_defaultTopic; }
    QByteArray fallbackCharset() const { return m_fallbackCharset; }
    // An object by its path inside the book; nothing when it is missing or
    // the reader is broken.
    std::optional<QByteArray> read(const QString &objectPath);
    // The contents (.hhc) and index (.hhk) files' bytes.
    std::optional<QByteArray> contents();
    std::optional<QByteArray> index();
    // The paths of the book's pages, and how many it has in all; none when
    // the reader is broken.
    BookProtocol::PageList pages();
    // The reader program, to start another on the same book.
    QString readerProgram() const { return m_program; }
    int answerMilliseconds() const { return m_answerMilliseconds; }
    BookAnswerLimits limits() const { return m_limits; }

    // Ends the opening's shared time limit early: from now on each read gets
    // a limit of its own, as for a reader that reads on its own, not for a
    // menu press.
    void finishOpening() { m_opening = QDeadlineTimer(0); }

    // Called once, later, if a working reader breaks.
    void onBroken(std::function<void()> call) { m_onBroken = std::move(call); }

private:
    void open(QDeadlineTimer deadline);
    std::optional<QByteArray> ask(QByteArrayView request, quint32 maxBytes, QDeadlineTimer deadline);
    std::optional<QByteArray> answer(quint32 maxBytes, QDeadlineTimer deadline);
    std::optional<QByteArray> object(char request, QByteArrayView name, QDeadlineTimer deadline);
    // Output while nothing was asked: the reader has gone wrong, and what it
    // sends is not let pile up in the program.
    void watchUnasked();
    QDeadlineTimer nextDeadline() const;
    void breakWith(BookStatus why);

    const QString m_path;
    const QString m_program;
    std::unique_ptr<QProcess> m_reader;
    const int m_answerMilliseconds;
    const BookAnswerLimits m_limits;
    bool m_awaiting = false; // an answer is asked for and being read
    QDeadlineTimer m_opening;
    BookStatus m_status = BookStatus::ReaderFailed;
    QByteArray m_pending; // the reader's output not yet taken as frames
    QString m_title;
    QString m_defaultTopic;
    QByteArray m_fallbackCharset;
    QString m_lastPath; // the last object read, as the window asks for it twice
    QByteArray m_lastBytes;
    std::function<void()> m_onBroken;
};
