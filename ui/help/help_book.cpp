/*
 * Presents a compiled help file to the help window and to the search index. The window's calls go
 * straight to the one BookClient the book owns. The search instead gets a function that opens a
 * second client on the same file when called, so the two do not share a reader. The source it
 * returns carries the page list, a version key for the index and a callback that reads and decodes
 * one page at a time.
 */
#include "help_book.h"

#include "book_client.h"
#include "book_status_text.h"
#include "chm_records.h"
#include "page_limits.h"
#include "sitemap.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QFileInfo>

static_assert(BookAnswerLimits{}.object >= quint32(std::max(SitemapLimits::MaxBytes, PageLimits::MaxPictureBytes)) + 1,
              "the client takes every object the window uses, and its mark");

QString DecodedPage(const QByteArray &bytes, const QByteArray &fallbackCharset)
{
    // A page over the limit gives a null string, not a shortened one; a page of exactly
    // MaxPageBytes is still decoded.
    return bytes.size() > PageLimits::MaxPageBytes ? QString() : DecodeText(bytes, fallbackCharset);
}

ChmHelpBook::ChmHelpBook(std::unique_ptr<BookClient> client) : m_client(std::move(client))
{
}

ChmHelpBook::~ChmHelpBook() = default;

QString ChmHelpBook::title() const
{
    return m_client->title();
}

QString ChmHelpBook::defaultTopic() const
{
    return m_client->defaultTopic();
}

QByteArray ChmHelpBook::fallbackCharset() const
{
    return m_client->fallbackCharset();
}

std::optional<QByteArray> ChmHelpBook::read(const QString &objectPath)
{
    return m_client->read(objectPath);
}

std::optional<QByteArray> ChmHelpBook::contents()
{
    return m_client->contents();
}

std::optional<QByteArray> ChmHelpBook::index()
{
    return m_client->index();
}

namespace {

// What tells this version of the book from any other: its size and time,
// and a hash of its directory as its reader lists it.
QByteArray bookVersion(const QString &path, const BookProtocol::PageList &pages)
{
    const QFileInfo file(path);
    QCryptographicHash directory(QCryptographicHash::Sha256);
    // The newline keeps neighbouring paths apart: without it "/a" and "/b" would hash the same as
    // the single path "/a/b".
    for (const QString &page : pages.paths)
        directory.addData(page.toUtf8() + '\n');
    QByteArray version;
    QDataStream out(&version, QIODevice::WriteOnly);
    out << qint64(file.size()) << file.lastModified().toMSecsSinceEpoch() << qint64(pages.bookPages)
        << directory.result();
    return version;
}

} // namespace

QString ChmHelpBook::bookFile() const
{
    return QFileInfo(m_client->path()).absoluteFilePath();
}

std::function<SearchSource()> ChmHelpBook::searchSourceOpener() const
{
    // The function captures neither this book nor its client, only what is needed to open another
    // one.
    return [path = m_client->path(), program = m_client->readerProgram(), milliseconds = m_client->answerMilliseconds(),
            limits = m_client->limits()] {
        // A reader of its own, with the same limits, on the thread that builds the index.
        auto reader = std::make_shared<BookClient>(path, program, milliseconds, limits);
        reader->finishOpening(); // it reads page after page, each with its own time limit
        BookProtocol::PageList pages = reader->pages();
        SearchSource source;
        if (reader->readable())
            source.version = bookVersion(path, pages);
        source.pages = std::move(pages.paths);
        source.bookPages = pages.bookPages;
        if (!reader->readable())
            source.unlisted = BookStatusText(reader->status());
        // The callback shares ownership of the reader, so the reader lives as long as any copy of
        // the callback. An unreadable page gives nullopt and leaves byteCount alone; an oversized
        // one gives a null string with its real size.
        source.readPage = [reader](const QString &page, qsizetype *byteCount) -> std::optional<QString> {
            const std::optional<QByteArray> bytes = reader->read(page);
            if (!bytes)
                return std::nullopt;
            *byteCount = bytes->size();
            return DecodedPage(*bytes, reader->fallbackCharset());
        };
        return source;
    };
}
