/*
 * Builds the index pane's lines from the flat keyword list in one pass, keeping the current
 * keyword's ancestors in a stack that each entry's depth cuts back.
 */
#include "sitemap.h"

#include "page_text.h"

QString ShownText(QStringView text, qsizetype maxCharacters)
{
    if (text.size() <= maxCharacters)
        return text.toString();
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
        parents.resize(entry.depth);
        const QString keyword = ShownText(entry.name);
        // The parents give way, so that the keyword itself shows.
        const qsizetype room = MaxEntry - keyword.size() - separator.size();
        // A keyword of 253 characters leaves room for 1 and stands alone; one of 252 leaves 2,
        // enough for one character and "…".
        const QString line =
            parents.isEmpty() || room < 2 ? keyword : ShownText(parents.last(), room) + separator + keyword;
        parents.append(parents.isEmpty() ? keyword : ShownText(parents.last() + separator + keyword, MaxEntry));
        if (entry.topics.isEmpty())
            continue;
        // After the first line that does not fit, every later one is counted as left out too, even
        // a shorter one, so the list shown has no gaps.
        if (shown.leftOut > 0 || line.size() > PaneLimits::MaxPaneCharacters - characters) {
            ++shown.leftOut;
            continue;
        }
        characters += line.size();
        shown.lines.append({line, SearchForm(line), entry.topics});
    }
    return shown;
}
