/*
 * Reads a book's contents and index lists into entries and prepares them for display. ParseSitemap
 * decodes the bytes and pulls tags from a TagReader; it gathers the params of each sitemap object
 * and turns them into an entry when the object closes. IndexLinesOf relies on the depths set there
 * to put parents before each keyword, and BookPathOfLocal turns an entry's Local into a path
 * within the book.
 */
#include "sitemap.h"

#include "chm_records.h"
#include "page_text.h"

namespace {

// Reads tags and their attributes from the decoded text of a sitemap.
class TagReader
{
public:
    // Only a view is kept, so the text must outlive the reader.
    explicit TagReader(QStringView text) : m_text(text) {}

    struct Tag {
        QString name; // lower case, "/ul" for a closing tag
        QList<std::pair<QString, QString>> attributes;
        QString attribute(QLatin1StringView key) const
        {
            // Keys are stored in lower case and compared exactly, so the key asked for must be
            // lower case; the first of any duplicates wins.
            for (const auto &[name, value] : attributes) {
                if (name == key)
                    return value;
            }
            return {};
        }
    };

    // The next tag; false at the end of the text.
    bool next(Tag &tag)
    {
        for (;;) {
            const qsizetype open = m_text.indexOf(u'<', m_at);
            if (open < 0)
                return false;
            m_at = open + 1;
            if (m_text.sliced(m_at).startsWith(u"!--")) {
                const qsizetype end = m_text.indexOf(u"-->", m_at);
                m_at = end < 0 ? m_text.size() : end + 3;
                continue;
            }
            tag = {};
            tag.name = word();
            // Markup such as "<!DOCTYPE" yields no name here, and the search goes on to the next
            // '<'.
            if (tag.name.isEmpty())
                continue;
            while (m_at < m_text.size() && m_text[m_at] != u'>') {
                const QString key = word();
                if (key.isEmpty()) {
                    ++m_at;
                    continue;
                }
                skipSpace();
                QString value;
                if (m_at < m_text.size() && m_text[m_at] == u'=') {
                    ++m_at;
                    skipSpace();
                    value = attributeValue();
                }
                tag.attributes.append({key, value});
            }
            return true;
        }
    }

private:
    void skipSpace()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    QString word()
    {
        skipSpace();
        const qsizetype start = m_at;
        while (m_at < m_text.size()
               && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == u'/' || m_text[m_at] == u'-'
                   || m_text[m_at] == u':'))
            ++m_at;
        // The cut limits only what is returned; the position has already passed the whole word, so
        // the rest is not taken for another one.
        return m_text.sliced(start, m_at - start).left(SitemapLimits::MaxTextLength).toString().toLower();
    }

    QString attributeValue()
    {
        qsizetype start = m_at;
        qsizetype end = m_at;
        if (m_at < m_text.size() && (m_text[m_at] == u'"' || m_text[m_at] == u'\'')) {
            const QChar quote = m_text[m_at];
            start = m_at + 1;
            end = m_text.indexOf(quote, start);
            // A quote that is never closed takes in the rest of the text; the position is then
            // held at its end.
            if (end < 0)
                end = m_text.size();
            m_at = std::min(end + 1, m_text.size());
        } else {
            while (end < m_text.size() && !m_text[end].isSpace() && m_text[end] != u'>')
                ++end;
            m_at = end;
        }
        // The limit applies to the characters as written, before entities are decoded.
        return DecodeHtmlEntities(m_text.sliced(start, std::min(end - start, SitemapLimits::MaxTextLength)));
    }

    QStringView m_text;
    qsizetype m_at = 0;
};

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
            // With Name "Beams", Name "Steel", Local "a.htm", the entry is called "Beams" and its
            // topic "Steel".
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
    TagReader reader(text);
    TagReader::Tag tag;
    int lists = 0;
    bool inObject = false;
    QList<std::pair<QString, QString>> params;
    qsizetype leftOut = 0;
    while (reader.next(tag)) {
        if (tag.name == QLatin1String("ul")) {
            ++lists;
        } else if (tag.name == QLatin1String("/ul")) {
            // Held at zero, so that surplus closing tags do not push later lists up a level.
            lists = std::max(lists - 1, 0);
        } else if (tag.name == QLatin1String("object")) {
            // An object of another type turns this off, so its params are ignored and it makes no
            // entry.
            inObject =
                tag.attribute(QLatin1StringView("type")).compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive)
                == 0;
            params.clear();
        } else if (tag.name == QLatin1String("param") && inObject) {
            // Leaves room for a Name and a Local for each topic allowed, and 8 more: 136 params in
            // all.
            if (params.size() < 2 * SitemapLimits::MaxTopicsPerEntry + 8)
                params.append(
                    {tag.attribute(QLatin1StringView("name")).toLower(), tag.attribute(QLatin1StringView("value"))});
        } else if (tag.name == QLatin1String("/object") && inObject) {
            inObject = false;
            const int deepest = entries.isEmpty() ? 0 : entries.last().depth + 1;
            // If the last entry has depth 0 and four lists are open, the result is min(3, 1, 32) =
            // 1. The first entry is always at 0. IndexLinesOf depends on no level being skipped.
            const int depth = std::min({std::max(lists - 1, 0), deepest, SitemapLimits::MaxDepth});
            SitemapEntry entry = entryOf(params, depth);
            // Nameless entries are dropped without being counted as left out.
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

QString ShownText(QStringView text, qsizetype maxCharacters)
{
    if (text.size() <= maxCharacters)
        return text.toString();
    // One character is kept back for the "…": a limit of 256 leaves 255 of the text.
    qsizetype kept = std::max<qsizetype>(maxCharacters - 1, 0);
    if (kept > 0 && text[kept - 1].isHighSurrogate())
        --kept; // not half a character
    return text.first(kept).toString() + u'…';
}

IndexLines IndexLinesOf(const QList<SitemapEntry> &entries)
{
    constexpr qsizetype MaxEntry = PaneLimits::MaxEntryCharacters;
    const QString separator = QStringLiteral(", ");
    IndexLines shown;
    qsizetype characters = 0;
    QStringList parents; // at each depth, the line up to that keyword, already cut
    for (const SitemapEntry &entry : entries) {
        // Drops the lines of earlier entries at this depth or deeper, leaving the parent last. As
        // depth grows by at most one, this never adds blank parents.
        parents.resize(entry.depth);
        const QString keyword = ShownText(entry.name);
        // The parents give way, so that the keyword itself shows.
        const qsizetype room = MaxEntry - keyword.size() - separator.size();
        const QString line =
            parents.isEmpty() || room < 2 ? keyword : ShownText(parents.last(), room) + separator + keyword;
        parents.append(parents.isEmpty() ? keyword : ShownText(parents.last() + separator + keyword, MaxEntry));
        // Checked after the entry has joined the parents, so a keyword without pages still appears
        // in front of those below it.
        if (entry.topics.isEmpty())
            continue;
        // After the first line that does not fit, all later ones are only counted, so the pane
        // shows an unbroken start of the index.
        if (shown.leftOut > 0 || line.size() > PaneLimits::MaxPaneCharacters - characters) {
            ++shown.leftOut;
            continue;
        }
        characters += line.size();
        shown.lines.append({line, SearchForm(line), entry.topics});
    }
    return shown;
}

QString BookPathOfLocal(const QString &local)
{
    QString path = local.trimmed();
    // "mk:@MSITStore:book.chm::/page.htm" names a page of a book: of this one
    // as far as the window can tell.
    const qsizetype inBook = path.indexOf(QLatin1String("::"));
    if (inBook >= 0)
        path = path.mid(inBook + 2);
    // Any colon left marks an address with a scheme, such as "http:", and a leading "//" names
    // another host.
    if (path.isEmpty() || path.contains(u':') || path.startsWith(QLatin1String("//")))
        return {};
    path.replace(u'\\', u'/');
    return path.startsWith(u'/') ? path : u'/' + path;
}
