#include "page_limits.h"

#include "html_tokens.h"
#include "page_text.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace {

enum class Kind { Other, Table, Section, Row, Cell, Paragraph, ListItem, DefinitionList, Term, Definition, Head, Body };

struct Element {
    QString name;
    Kind kind;
};

// The columns and rows a table cell spans, as the parser bounds them.
struct Spans {
    qint64 columns = 1;
    qint64 rows = 1;
};

Kind kindOf(const QString &name)
{
    static const struct {
        const char *name;
        Kind kind;
    } known[] = {
        {"table", Kind::Table},     {"thead", Kind::Section}, {"tbody", Kind::Section},     {"tfoot", Kind::Section},
        {"caption", Kind::Section}, {"tr", Kind::Row},        {"td", Kind::Cell},           {"th", Kind::Cell},
        {"p", Kind::Paragraph},     {"li", Kind::ListItem},   {"dl", Kind::DefinitionList}, {"dt", Kind::Term},
        {"dd", Kind::Definition},   {"head", Kind::Head},     {"body", Kind::Body},         {"qt", Kind::Body},
    };
    for (const auto &k : known) {
        if (name == QLatin1String(k.name))
            return k.kind;
    }
    return Kind::Other;
}

// Elements the parser closes at once, whatever follows them.
bool isEmptyElement(const QString &name)
{
    return name == QLatin1String("img") || name == QLatin1String("br") || name == QLatin1String("hr")
           || name == QLatin1String("meta");
}

// Where a new element of this kind may sit: the kinds it must be placed
// under, climbing out of others; none means anywhere.
bool fitsUnder(Kind kind, Kind parent)
{
    switch (kind) {
    case Kind::Row:
        return parent == Kind::Table || parent == Kind::Section;
    case Kind::Cell:
        return parent == Kind::Row;
    case Kind::Section:
        return parent == Kind::Table;
    case Kind::Term:
        return parent == Kind::DefinitionList;
    case Kind::Definition:
        return parent == Kind::Term || parent == Kind::DefinitionList;
    case Kind::Body:
        return parent != Kind::Head;
    default:
        return true;
    }
}

// The open elements of the page while it is read, and what they cost so far.
class Nesting
{
public:
    bool tooDeep() const { return m_tooDeep; }

    void open(const QString &name, bool closedAtOnce, const Spans &spans)
    {
        const Kind kind = kindOf(name);
        if (kind == Kind::Cell && !has(Kind::Row)) {
            push(QStringLiteral("table"), Kind::Table);
            push(QStringLiteral("tr"), Kind::Row);
        }
        if (kind == Kind::Row && !has(Kind::Table))
            push(QStringLiteral("table"), Kind::Table);
        // Only a paragraph or item right inside its own kind is closed by the
        // next; the parser also climbs out of inline elements first, but a
        // style sheet can make any of them a block, so that is not counted on.
        if ((kind == Kind::Paragraph || kind == Kind::ListItem) && !m_open.empty() && m_open.back().kind == kind)
            pop();
        while (!m_open.empty() && !fitsUnder(kind, m_open.back().kind))
            pop();
        if (kind == Kind::Cell)
            m_cellWork += (qint64(1) << std::max(m_tables - 1, 0)) * spans.columns * spans.rows;
        if (!closedAtOnce && !isEmptyElement(name))
            push(name, kind);
        m_tooDeep = m_tooDeep || m_cellWork > PageLimits::MaxCellWork;
    }

    void close(const QString &name)
    {
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it) {
            if (it->name == name) {
                const auto count = it - m_open.rbegin() + 1;
                for (auto i = count; i > 0; --i)
                    pop();
                return;
            }
        }
    }

private:
    bool has(Kind kind) const
    {
        for (const Element &element : m_open) {
            if (element.kind == kind)
                return true;
        }
        return false;
    }

    void push(const QString &name, Kind kind)
    {
        m_open.push_back({name, kind});
        if (kind == Kind::Table)
            ++m_tables;
        m_nestingWork += qint64(m_open.size());
        m_tooDeep = m_tooDeep || m_tables > PageLimits::MaxTableNesting
                    || qsizetype(m_open.size()) > PageLimits::MaxElementNesting
                    || m_nestingWork > PageLimits::MaxNestingWork;
    }

    void pop()
    {
        if (m_open.back().kind == Kind::Table)
            --m_tables;
        m_open.pop_back();
    }

    std::vector<Element> m_open;
    int m_tables = 0;
    qint64 m_nestingWork = 0;
    qint64 m_cellWork = 0;
    bool m_tooDeep = false;
};

// The columns and rows a table cell spans: the last of each counts, and one
// without a value is 1.
Spans spansOf(const HtmlTag &tag)
{
    Spans spans;
    for (const HtmlAttribute &attribute : tag.attributes) {
        bool ok = attribute.value.isNull();
        const int count = ok ? 1 : attribute.value.toInt(&ok);
        if (ok && attribute.key == QLatin1String("colspan"))
            spans.columns = std::clamp(count, 1, 20480);
        else if (ok && attribute.key == QLatin1String("rowspan"))
            spans.rows = std::max(count, 1);
    }
    return spans;
}

// Counts the characters of the text since its last place to break a line,
// and gives it one where a run grows too long.
class RunBreaker
{
public:
    bool broke() const { return m_broke; }
    void lineStarts() { m_run = 0; }

    // Markup text: a reference to a character known here is one character,
    // never split; any other counts as written.
    QString markup(QStringView text)
    {
        QString out;
        out.reserve(text.size());
        for (qsizetype at = 0; at < text.size();) {
            const HtmlReference reference = HtmlReferenceAt(text.sliced(at));
            const qsizetype length = std::max<qsizetype>(reference.length, 1);
            add(length > 1 ? reference.character : QString(text[at]), text.sliced(at, length), out);
            at += length;
        }
        return out;
    }

    QString plain(QStringView text)
    {
        QString out;
        out.reserve(text.size());
        for (qsizetype at = 0; at < text.size(); ++at)
            add(QString(text[at]), text.sliced(at, 1), out);
        return out;
    }

private:
    static constexpr QChar Break = QChar(0x200b); // zero-width space

    // A space is a place to break a line, a no-break space is not.
    static bool breaks(const QString &character)
    {
        if (character.size() != 1)
            return false;
        const QChar c = character.front();
        return c == Break || (c.isSpace() && c != QChar::Nbsp && c != QChar(0x2007) && c != QChar(0x202f));
    }

    void add(const QString &character, QStringView written, QString &out)
    {
        if (breaks(character)) {
            m_run = 0;
        } else if (++m_run > PageLimits::MaxUnbrokenRun) {
            out += Break;
            m_run = 1;
            m_broke = true;
        }
        out += written;
    }

    qsizetype m_run = 0;
    bool m_broke = false;
};

// The page's objects a tag names, asked in turn; false when the budget is
// spent on one of them.
bool askObjectsOf(const HtmlTag &tag, const ObjectAsker &ask)
{
    const QString background = tag.attribute(QLatin1String("background"));
    if (!background.isEmpty() && ask(PageObject::Background, background) == ObjectAnswer::BudgetSpent)
        return false;
    if (tag.name == QLatin1String("link")) {
        const QString sheet = tag.attribute(QLatin1String("href"));
        if (!sheet.isEmpty() && ask(PageObject::StyleSheet, sheet) == ObjectAnswer::BudgetSpent)
            return false;
    }
    return true;
}

} // namespace

PageFit FitOfPage(qsizetype byteCount, QStringView html)
{
    if (byteCount > PageLimits::MaxPageBytes)
        return PageFit::TooLarge;
    HtmlTokenizer reader(html);
    Nesting nesting;
    HtmlTag tag;
    while (!nesting.tooDeep() && reader.next(tag)) {
        if (tag.closing)
            nesting.close(tag.name);
        else if (!tag.name.isEmpty()) // a tag without a name is read as text
            nesting.open(tag.name, tag.closedAtOnce, spansOf(tag));
    }
    return nesting.tooDeep() ? PageFit::TooComplex : PageFit::Fits;
}

FittedPage FitPage(QStringView html, int maxPictures, const ObjectAsker &ask)
{
    FittedPage fitted;
    QString &out = fitted.html;
    out.reserve(html.size());
    RunBreaker runs;
    HtmlTokenizer reader(html);
    HtmlTag tag;
    int pictures = 0;
    // What follows <style> or <script> up to the next tag is never laid out,
    // and a break inside would change it.
    bool hiddenText = false;
    for (;;) {
        const bool more = reader.next(tag);
        out += hiddenText ? reader.text().toString() : runs.markup(reader.text());
        if (!more)
            break;
        const QStringView written = html.sliced(tag.start, tag.end - tag.start);
        hiddenText = !tag.closing && (tag.name == QLatin1String("style") || tag.name == QLatin1String("script"));
        if (BreaksLine(tag.name))
            runs.lineStarts();
        if (tag.closing || tag.name.isEmpty()) {
            out += written;
            continue;
        }
        if (!askObjectsOf(tag, ask)) {
            fitted.cut = true;
            break;
        }
        const QString source = tag.attribute(QLatin1String("src"));
        if (tag.name != QLatin1String("img") || source.isEmpty()) {
            out += written;
            continue;
        }
        const ObjectAnswer answer = pictures < maxPictures ? ask(PageObject::Picture, source) : ObjectAnswer::AsText;
        if (answer == ObjectAnswer::BudgetSpent) {
            fitted.cut = true;
            break;
        }
        if (answer == ObjectAnswer::Shown) {
            ++pictures;
            out += written;
        } else {
            fitted.picturesAsText = true;
            out += runs.plain(tag.attribute(QLatin1String("alt"))).toHtmlEscaped();
        }
    }
    fitted.runsBroken = runs.broke();
    return fitted;
}

QString QuotedName(const QString &name)
{
    if (name.size() <= PageLimits::MaxQuotedName)
        return name;
    qsizetype head = PageLimits::MaxQuotedName / 2;
    qsizetype tail = PageLimits::MaxQuotedName - head - 1;
    // never half of a surrogate pair
    if (name[head - 1].isHighSurrogate())
        --head;
    if (name[name.size() - tail].isLowSurrogate())
        --tail;
    return name.left(head) + u'…' + name.right(tail);
}
