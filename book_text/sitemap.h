#pragma once

#include "chm_sitemap.h"

#include <QList>
#include <QString>
#include <QStringView>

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
