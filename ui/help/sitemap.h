#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// The contents (.hhc) and index (.hhk) files of a compiled help file: lists
// of <object type="text/sitemap"> entries, nested by <ul>. They come from the
// book, so they are read within limits and whatever is broken is left out.
namespace SitemapLimits {
constexpr qsizetype MaxBytes = 4 * 1024 * 1024;
constexpr int MaxEntries = 20000;
constexpr int MaxDepth = 32;
constexpr int MaxTopicsPerEntry = 64;
constexpr qsizetype MaxTextLength = 1000;
} // namespace SitemapLimits

// What the help window's side pane shows of a book's lists: each entry cut
// to a line's worth, and so much text in a pane in all, which is many times
// a real book's and a moment's work for the index's filter to go through;
// what is left out is said.
namespace PaneLimits {
constexpr qsizetype MaxEntryCharacters = 256;
constexpr qsizetype MaxPaneCharacters = 2 * 1024 * 1024;
} // namespace PaneLimits

// The text as an entry of the pane shows it: cut to maxCharacters with "…".
QString ShownText(QStringView text, qsizetype maxCharacters = PaneLimits::MaxEntryCharacters);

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

// The index's keywords as its pane lists them: those with pages, each after
// its parents' names ("parent, keyword"), within PaneLimits.
struct IndexLine {
    QString text;
    QString form; // the text in search form, for the filter
    QList<SitemapTopic> topics;
};
struct IndexLines {
    QList<IndexLine> lines;
    qsizetype leftOut = 0; // keywords beyond MaxPaneCharacters
};
IndexLines IndexLinesOf(const QList<SitemapEntry> &entries);

// The page of the book a Local names, "/dir/page.htm#part"; empty for one
// outside the book (another file, a web site).
QString BookPathOfLocal(const QString &local);
