// Whole books: the layout check over any bytes, and for every book it
// accepts, the reader's answers as the help window asks for them: title,
// default topic, contents, index, charset, the list of pages (which must be
// one the window takes), the pages the contents lists and a few of the
// book's own files. chmlib is not instrumented, but its crashes still end
// the run, and its copies into our buffers are checked.
#include "book_client.h"
#include "book_protocol.h"
#include "book_service.h"
#include "sitemap.h"

#include <QBuffer>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr int MaxPages = 16;

QByteArray request(BookProtocol::Request what, const QByteArray &name = {})
{
    return BookProtocol::Frame(char(what) + name);
}

// The answers, one for each request, in order.
QList<QByteArray> serve(const ChmBook &book, QByteArray requests)
{
    QBuffer in(&requests);
    QByteArray answers;
    QBuffer out(&answers);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    ServeBook(book, in, out);
    QList<QByteArray> payloads;
    QByteArray payload;
    while (BookProtocol::TakeFrame(answers, payload) == BookProtocol::Take::Taken)
        payloads << payload;
    return payloads;
}

// The pages the contents lead to, as the help window reads them from it.
QList<QByteArray> listedPages(const QByteArray &contents, const QByteArray &charset)
{
    QList<QByteArray> pages;
    for (const SitemapEntry &entry : ParseSitemap(contents, charset)) {
        for (const SitemapTopic &topic : entry.topics) {
            const QString path = BookPathOfLocal(topic.local).section(u'#', 0, 0);
            if (!path.isEmpty() && pages.size() < MaxPages)
                pages << path.toUtf8();
        }
    }
    return pages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int fd = memfd_create("book", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size))
        return 0;
    const CheckedBook opened = OpenCheckedBook(QStringLiteral("/proc/self/fd/%1").arg(fd));
    if (!opened.book)
        return 0;
    using BookProtocol::Request;
    const QList<QByteArray> first = serve(
        *opened.book, request(Request::Title) + request(Request::DefaultTopic) + request(Request::Contents)
                          + request(Request::FallbackCharset) + request(Request::Object, "/#SYSTEM")
                          + request(Request::Object, "/#STRINGS") + request(Request::Object, "/#TOPICS")
                          + request(Request::Object, "/#URLSTR") + request(Request::Index) + request(Request::Pages));
    if (first.size() != 10)
        std::abort();
    // Whatever the book, its page list is one the window takes.
    const std::optional<BookProtocol::PageList> listed = BookProtocol::ReadPageList(first[9]);
    if (!listed || first[9].size() > BookAnswerLimits().pageList)
        std::abort();
    QByteArray pages = request(Request::Object, first[1].split('#').front());
    if (first[2].startsWith(BookProtocol::Found)) {
        for (const QByteArray &page : listedPages(first[2].mid(1), first[3]))
            pages += request(Request::Object, page);
    }
    serve(*opened.book, pages);
    return 0;
}
