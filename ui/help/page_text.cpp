/*
 * Reduces a page's decoded HTML to a plain title and body, and folds text and queries into one
 * form so that they can be matched. PageTextOf walks the markup once: tags decide where text goes
 * and where lines break, and the runs between them pass through DecodeHtmlEntities. SearchWords
 * folds the query itself, while HitsOf expects text that has already been through SearchForm.
 */
#include "page_text.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Elements whose content a page does not show.
bool hidesContent(QStringView tag)
{
    return tag.compare(u"script", Qt::CaseInsensitive) == 0 || tag.compare(u"style", Qt::CaseInsensitive) == 0
        || tag.compare(u"title", Qt::CaseInsensitive) == 0 || tag.compare(u"head", Qt::CaseInsensitive) == 0;
}

} // namespace

bool BreaksLine(QStringView tag)
{
    static const char16_t *const blocks[] = {u"p",  u"br", u"div", u"tr", u"td", u"th", u"li", u"h1", u"h2", u"h3",
                                             u"h4", u"h5", u"h6",  u"table", u"ul", u"ol", u"dt", u"dd", u"pre"};
    for (const char16_t *block : blocks) {
        if (tag.compare(QStringView(block), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString DecodeHtmlEntity(QStringView entity)
{
    if (entity.startsWith(u'#')) {
        bool ok = false;
        // "#x41" is read as "41" in base 16 and "#65" as "65" in base 10, so both give the letter
        // A.
        const bool hex = entity.size() > 1 && (entity[1] == u'x' || entity[1] == u'X');
        const uint code = (hex ? entity.sliced(2) : entity.sliced(1)).toUInt(&ok, hex ? 16 : 10);
        // Zero, surrogates and values beyond Unicode give an empty string, which
        // DecodeHtmlEntities takes as a sign to keep the source text.
        if (!ok || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return {};
        const char32_t character = code;
        return QString::fromUcs4(&character, 1);
    }
    static const struct {
        const char16_t *name;
        char16_t value;
    } named[] = {{u"amp", u'&'},      {u"lt", u'<'},       {u"gt", u'>'},      {u"quot", u'"'},
                 {u"apos", u'\''},    {u"nbsp", u'\u00a0'}, {u"laquo", u'«'},   {u"raquo", u'»'},
                 {u"sup2", u'²'},     {u"ndash", u'–'},    {u"mdash", u'—'},   {u"times", u'×'},
                 {u"copy", u'©'},     {u"deg", u'°'}};
    for (const auto &known : named) {
        if (entity == QStringView(known.name))
            return QString(QChar(known.value));
    }
    return {};
}

QString DecodeHtmlEntities(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            const qsizetype semicolon = text.indexOf(u';', i + 1);
            // The name must have one to nine characters; otherwise the ampersand stands for
            // itself, as in "a & b; c".
            if (semicolon > i + 1 && semicolon - i <= 10) {
                const QString value = DecodeHtmlEntity(text.sliced(i + 1, semicolon - i - 1));
                if (!value.isEmpty()) {
                    out += value;
                    // The loop's own step then passes the semicolon. Decoded text is not read
                    // again, so "&amp;lt;" becomes "&lt;" and not "<".
                    i = semicolon;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

namespace {

QString tagName(QStringView tag)
{
    qsizetype end = 0;
    while (end < tag.size() && tag[end].isLetterOrNumber())
        ++end;
    return tag.first(end).toString().toLower();
}

} // namespace

PageText PageTextOf(QStringView html)
{
    PageText page;
    QString *into = &page.body;
    // Counts the hidden elements now open, since they nest: a style inside a head makes it 2.
    int hiding = 0;
    qsizetype at = 0;
    while (at < html.size()) {
        if (html[at] == u'<') {
            if (html.sliced(at).startsWith(u"<!--")) {
                const qsizetype end = html.indexOf(u"-->", at + 4);
                at = end < 0 ? html.size() : end + 3;
                continue;
            }
            // A tag ends at the first '>' outside quotes.
            qsizetype end = at + 1;
            QChar quote;
            for (; end < html.size(); ++end) {
                const QChar d = html[end];
                if (!quote.isNull()) {
                    if (d == quote)
                        quote = QChar();
                } else if (d == u'"' || d == u'\'') {
                    quote = d;
                } else if (d == u'>') {
                    break;
                }
            }
            // A tag still open at the end of the text is cut there; the position then passes the
            // end and the loop stops.
            const QStringView tag = html.sliced(at + 1, std::min(end, html.size()) - at - 1);
            const bool closing = tag.startsWith(u'/');
            const QString name = tagName(closing ? tag.sliced(1) : tag);
            if (name == QLatin1String("title"))
                into = closing ? &page.body : &page.title;
            // Held at zero, so that a stray closing tag cannot cancel the hiding of a later
            // element.
            if (hidesContent(name))
                hiding = std::max(0, hiding + (closing ? -1 : 1));
            else if (BreaksLine(name) && hiding == 0 && !page.body.isEmpty() && !page.body.endsWith(u'\n'))
                page.body += u'\n';
            at = end + 1;
            continue;
        }
        qsizetype next = html.indexOf(u'<', at);
        if (next < 0)
            next = html.size();
        const QString run = DecodeHtmlEntities(html.sliced(at, next - at));
        at = next;
        if (into == &page.title)
            page.title += run;
        else if (hiding == 0)
            page.body += run;
    }
    page.title = page.title.simplified();
    page.body = page.body.trimmed();
    return page;
}

// Folds character by character, so the form is as long as the text and a position in one is the
// same position in the other.
QString SearchForm(QStringView text)
{
    QString form(text.size(), Qt::Uninitialized);
    QChar *out = form.data();
    for (const QChar c : text) {
        QChar lower = c.toLower();
        if (lower == u'ё')
            lower = u'е';
        else if (lower == QChar::Nbsp)
            lower = u' ';
        *out++ = lower;
    }
    return form;
}

QStringList SearchWords(QStringView query)
{
    QStringList words = SearchForm(query).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Done after folding, so words that differ only in case count once.
    words.removeDuplicates();
    return words;
}

QList<Hit> HitsOf(QStringView formText, const QStringList &words)
{
    QList<Hit> hits;
    for (const QString &word : words) {
        // Words must not be empty, or the search would never move on; SearchWords drops empty
        // ones. Hits of one word do not overlap: "ana" is found once in "anana".
        for (qsizetype at = formText.indexOf(word); at >= 0; at = formText.indexOf(word, at + word.size()))
            hits.append({at, word.size()});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) { return a.at < b.at; });
    return hits;
}
