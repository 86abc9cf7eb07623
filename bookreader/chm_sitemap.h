#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The contents (.hhc) and index (.hhk) files of a compiled help file: lists
// of <object type="text/sitemap"> entries, nested by <ul>. They come from the
// book, so they are read within limits and whatever is broken is left out.
// The reader takes the first page from the contents as the help window's
// pane lists them, so both read them here.
namespace SitemapLimits {
constexpr qsizetype MaxBytes = 4 * 1024 * 1024;
constexpr int MaxEntries = 20000;
constexpr int MaxDepth = 32;
constexpr int MaxTopicsPerEntry = 64;
constexpr qsizetype MaxTextLength = 1000;
} // namespace SitemapLimits

// A page an entry leads to: the name it is offered by and where it is.
struct SitemapTopic {
    QString name;
    QString local; // as written in the file
};

struct SitemapEntry {
    int depth = 0; // 0 at the top, one more inside each list
    QString name;  // the entry's first Name
    // Each Local with the Name nearest before it. A contents folder may have
    // none; an index keyword may have several.
    QList<SitemapTopic> topics;
};

// The entries in the order of the file, each at most one level deeper than
// the one before; beyond MaxEntries they are counted in entriesLeftOut.
// Nothing for a file beyond the limits or with no entries. The names are
// decoded in the charset the file declares, else in fallbackCharset (the
// code page of the book's language).
QList<SitemapEntry> ParseSitemap(QByteArrayView bytes, const QByteArray &fallbackCharset,
                                 qsizetype *entriesLeftOut = nullptr);

// The page of the book a Local names, "/dir/page.htm#part"; empty for one
// outside the book (another file, a web site).
QString BookPathOfLocal(const QString &local);

// The page a contents entry opens when chosen in the pane: its first
// topic's; empty for a folder, which only opens and closes.
QString ContentsEntryPage(const SitemapEntry &entry);

// The book's first page by its contents: that of the first entry the pane
// would open a page for; empty when there is none.
QString FirstContentsPage(const QList<SitemapEntry> &contents);
