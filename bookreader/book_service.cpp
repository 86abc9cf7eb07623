/*
 * Opens a book once its file and layout have passed the checks, then answers requests on it. The
 * object names gathered by CheckBookLayout go on to ChmBook, which scans them for pages and
 * sitemaps. ServeBook reads, answers and writes in strict turn, so answers come in the order of
 * the requests.
 */
#include "book_service.h"

#include "book_layout.h"
#include "book_protocol.h"
#include "regular_file.h"

#include <QFile>

static_assert(ChmBook::MaxObjectBytes + 1 <= BookProtocol::MaxFrameBytes, "an object and its mark fit in a frame");

namespace {

// The mark keeps an empty object apart from a missing one: "+" alone against "-".
QByteArray found(const std::optional<QByteArray> &bytes)
{
    return bytes ? BookProtocol::Found + *bytes : QByteArray(1, BookProtocol::Missing);
}

} // namespace

CheckedBook OpenCheckedBook(const QString &path)
{
    // Stays open until the function returns, so it is still open while ChmBook::open uses the name
    // taken from it.
    QFile file(path);
    switch (OpenRegularFile(file)) {
    case RegularFileOpen::Opened:
        break;
    case RegularFileOpen::NotRegular:
        return {BookStatus::NotRegularFile, nullptr};
    case RegularFileOpen::Missing:
    case RegularFileOpen::Unreadable:
        return {BookStatus::CannotOpen, nullptr};
    }
    QByteArrayList objectNames;
    const BookStatus layout = CheckBookLayout(file, &objectNames);
    if (layout != BookStatus::Readable)
        return {layout, nullptr};
    // chmlib opens by name; this name is the file just checked, even if
    // another one has taken its place since.
    std::unique_ptr<ChmBook> book = ChmBook::open(OpenedFileName(file), objectNames);
    if (!book)
        return {BookStatus::LibraryRefused, nullptr};
    return {BookStatus::Readable, std::move(book)};
}

QByteArray AnswerRequest(const ChmBook &book, QByteArrayView request)
{
    using BookProtocol::Request;
    if (request.isEmpty())
        return {};
    switch (Request(request.front())) {
    case Request::Title:
        return book.title().toUtf8();
    case Request::DefaultTopic:
        return book.defaultTopic().toUtf8();
    case Request::Contents:
        return found(book.contents());
    case Request::Index:
        return found(book.index());
    case Request::Pages:
        return BookProtocol::PageListAnswer(book.pages(), book.pageCount());
    case Request::Object:
        return found(book.read(QString::fromUtf8(request.sliced(1))));
    case Request::FallbackCharset:
        return book.fallbackCharset();
    }
    // An unknown request byte gets an empty answer, which ServeBook still sends, so the request
    // has its frame.
    return {};
}

void ServeBook(const ChmBook &book, QIODevice &in, QIODevice &out, Answerer answer)
{
    // An empty request frame is still a value and does not end the loop.
    while (const std::optional<QByteArray> request = BookProtocol::ReadFrame(in)) {
        if (!BookProtocol::WriteFrame(out, answer(book, *request)))
            return;
    }
}
