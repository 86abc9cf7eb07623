/*
 * Turns the text of a sitemap file into a flat list of entries whose depth numbers carry the
 * nesting, and picks pages out of that list. ParseSitemap walks the tags once, counting open lists
 * and gathering the params of the current object; its closing tag hands them to entryOf. Locals
 * are kept as written and become book paths when ContentsEntryPage asks BookPathOfLocal.
 */
#include "chm_sitemap.h"

#include "chm_records.h"
#include "html_tokens.h"

#include <algorithm>

namespace {

// A word of the file, bounded as every text of a sitemap is.
QString bounded(const QString &text)
{
    return text.left(SitemapLimits::MaxTextLength);
}

// Order matters: with Name A, Local a.htm, Name B, Local b.htm the entry is called A and its
// topics are A to a.htm and B to b.htm. A Local after a blank Name takes the entry's name.
SitemapEntry entryOf(const QList<std::pair<QString, QString>> &params, int depth)
{
    SitemapEntry entry;
    entry.depth = depth;
    QString lastName;
    for (const auto &[name, value] : params) {
        if (name == QLatin1String("name")) {
            lastName = value.simplified();
            if (entry.name.isEmpty())
                entry.name = lastName;
        } else if (name == QLatin1String("local") && !value.trimmed().isEmpty()
                   && entry.topics.size() < SitemapLimits::MaxTopicsPerEntry) {
            entry.topics.append({lastName.isEmpty() ? entry.name : lastName, value.trimmed()});
        }
    }
    return entry;
}

} // namespace

QList<SitemapEntry> ParseSitemap(QByteArrayView bytes, const QByteArray &fallbackCharset, qsizetype *entriesLeftOut)
{
    if (bytes.size() > SitemapLimits::MaxBytes)
        return {};
    const QString text = DecodeText(bytes, fallbackCharset);
    QList<SitemapEntry> entries;
    HtmlTokenizer reader(text);
    HtmlTag tag;
    int lists = 0;
    bool inObject = false;
    QList<std::pair<QString, QString>> params;
    qsizetype leftOut = 0;
    while (reader.next(tag)) {
        if (tag.name == QLatin1String("ul")) {
            if (tag.closing)
                lists = std::max(lists - 1, 0);
            else if (!tag.closedAtOnce)
                ++lists;
        } else if (tag.name == QLatin1String("object") && !tag.closing) {
            // An object of another type clears the flag, so its params are passed over.
            inObject = tag.resolvedAttribute(QLatin1StringView("type"))
                           .compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive)
                       == 0;
            params.clear();
        } else if (tag.name == QLatin1String("param") && !tag.closing && inObject) {
            // At most 2 * 64 + 8 = 136 params are held for one object; later ones are dropped.
            if (params.size() < 2 * SitemapLimits::MaxTopicsPerEntry + 8)
                params.append({bounded(tag.resolvedAttribute(QLatin1StringView("name"))).toLower(),
                               bounded(tag.resolvedAttribute(QLatin1StringView("value")))});
        } else if (tag.name == QLatin1String("object") && inObject) {
            inObject = false;
            const int deepest = entries.isEmpty() ? 0 : entries.last().depth + 1;
            // If the last kept entry has depth 0 and four lists are now open, this gives min(3, 1,
            // 32) = 1.
            const int depth = std::min({std::max(lists - 1, 0), deepest, SitemapLimits::MaxDepth});
            SitemapEntry entry = entryOf(params, depth);
            // A nameless entry is dropped before the limit is checked, so it is not counted as
            // left out.
            if (entry.name.isEmpty())
                continue;
            if (entries.size() < SitemapLimits::MaxEntries)
                entries.append(std::move(entry));
            else
                ++leftOut;
        }
    }
    if (entriesLeftOut)
        *entriesLeftOut = leftOut;
    return entries;
}

QString BookPathOfLocal(const QString &local)
{
    QString path = local.trimmed();
    // "mk:@MSITStore:book.chm::/page.htm" names a page of a book: of this one
    // as far as the window can tell.
    const qsizetype inBook = path.indexOf(QLatin1String("::"));
    if (inBook >= 0)
        path = path.mid(inBook + 2);
    // Tested after the cut above, so the colons of a book prefix do not count, while one left
    // over, as in "http:", rejects the Local.
    if (path.isEmpty() || path.contains(u':') || path.startsWith(QLatin1String("//")))
        return {};
    path.replace(u'\\', u'/');
    return path.startsWith(u'/') ? path : u'/' + path;
}

QString ContentsEntryPage(const SitemapEntry &entry)
{
    return entry.topics.isEmpty() ? QString() : BookPathOfLocal(entry.topics.first().local);
}

QString FirstContentsPage(const QList<SitemapEntry> &contents)
{
    for (const SitemapEntry &entry : contents) {
        // Folders and entries whose first topic lies outside the book give an empty page and are
        // passed over.
        const QString page = ContentsEntryPage(entry);
        if (!page.isEmpty())
            return page;
    }
    return {};
}
