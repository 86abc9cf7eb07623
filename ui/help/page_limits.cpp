#include "page_limits.h"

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
        {"table", Kind::Table},   {"thead", Kind::Section},   {"tbody", Kind::Section},
        {"tfoot", Kind::Section}, {"caption", Kind::Section}, {"tr", Kind::Row},
        {"td", Kind::Cell},       {"th", Kind::Cell},         {"p", Kind::Paragraph},
        {"li", Kind::ListItem},   {"dl", Kind::DefinitionList}, {"dt", Kind::Term},
        {"dd", Kind::Definition}, {"head", Kind::Head},       {"body", Kind::Body},
        {"qt", Kind::Body},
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
    return name == QLatin1String("img") || name == QLatin1String("br") || name == QLatin1String("hr") ||
           name == QLatin1String("meta");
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
        m_tooDeep = m_tooDeep || m_tables > PageLimits::MaxTableNesting ||
                    qsizetype(m_open.size()) > PageLimits::MaxElementNesting ||
                    m_nestingWork > PageLimits::MaxNestingWork;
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

// Reads the markup as the parser does; the positions and rules below follow it.
class Reader
{
public:
    explicit Reader(QStringView html) : m_html(html) {}

    bool tooDeep()
    {
        while (!m_nesting.tooDeep()) {
            const qsizetype next = m_html.indexOf(u'<', m_pos);
            if (next < 0)
                return false;
            m_pos = next + 1;
            readTag();
        }
        return true;
    }

private:
    bool at(QChar c, qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_html.size() && m_html[m_pos + ahead] == c;
    }

    void skipSpace()
    {
        while (m_pos < m_html.size() && m_html[m_pos].isSpace() && m_html[m_pos] != QChar::ParagraphSeparator)
            ++m_pos;
    }

    void skipPast(QChar end)
    {
        while (m_pos < m_html.size() && m_html[m_pos++] != end) {
        }
    }

    // One word, quoted or not; numeric character references are resolved,
    // since a tag's name may be spelled with them.
    QString readWord()
    {
        QString word;
        const qsizetype size = m_html.size();
        if (at(u'"')) {
            ++m_pos;
            while (m_pos < size && m_html[m_pos] != u'"')
                appendChar(word);
            ++m_pos;
        } else if (at(u'\'')) {
            ++m_pos;
            while (m_pos < size && !(m_html[m_pos] == u'\'' && m_html[m_pos - 1] != u'\\'))
                word += m_html[m_pos++];
            ++m_pos;
        } else {
            while (m_pos < size) {
                const QChar c = m_html[m_pos];
                if (c == u'>' || (c == u'/' && at(u'>', 1)) || c == u'<' || c == u'=' || c.isSpace())
                    break;
                appendChar(word);
            }
        }
        m_pos = std::min(m_pos, size);
        return word;
    }

    void appendChar(QString &word)
    {
        const QChar c = m_html[m_pos++];
        if (c != u'&' || !at(u'#')) {
            word += c;
            return;
        }
        // "&#NNN;" or "&#xHH;", at most nine characters up to the ';'
        const QStringView rest = m_html.mid(m_pos, 9);
        const qsizetype end = rest.indexOf(u';');
        if (end < 2) {
            word += c;
            return;
        }
        QStringView digits = rest.mid(1, end - 1);
        int base = 10;
        if (digits.startsWith(u'x', Qt::CaseInsensitive)) {
            digits = digits.mid(1);
            base = 16;
        }
        bool ok = !std::any_of(rest.begin(), rest.begin() + end, [](QChar d) { return d.isSpace(); });
        const uint code = ok ? digits.toUInt(&ok, base) : 0;
        if (!ok) {
            word += c;
            return;
        }
        const char32_t ucs4 = code;
        word += QString::fromUcs4(&ucs4, 1);
        m_pos += end + 1;
    }

    void readTag()
    {
        skipSpace();
        if (at(u'!')) {
            ++m_pos;
            if (at(u'-') && at(u'-', 1)) {
                const qsizetype end = m_html.indexOf(u"-->", m_pos + 2);
                m_pos = end < 0 ? m_html.size() : end + 3;
            } else {
                skipPast(u'>');
            }
            return;
        }
        if (at(u'/')) {
            ++m_pos;
            const QString name = readWord().toLower().trimmed();
            skipPast(u'>');
            m_nesting.close(name);
            return;
        }
        const QString name = readWord().toLower();
        Spans spans;
        if (m_pos < m_html.size() && m_html[m_pos].isSpace())
            spans = readAttributes();
        bool closedAtOnce = false;
        while (m_pos < m_html.size() && m_html[m_pos] != u'>') {
            closedAtOnce = closedAtOnce || m_html[m_pos] == u'/';
            ++m_pos;
        }
        ++m_pos;
        // a tag without a name is read as text
        if (!name.isEmpty())
            m_nesting.open(name, closedAtOnce, spans);
    }

    // Passes over the attributes, keeping the spans of a cell; the last of
    // each counts, and one without a value is 1.
    Spans readAttributes()
    {
        Spans spans;
        while (m_pos < m_html.size()) {
            skipSpace();
            if (at(u'>') || at(u'/'))
                break;
            const QString key = readWord().toLower();
            if (key.isEmpty())
                break;
            skipSpace();
            QString value = QStringLiteral("1");
            if (at(u'=')) {
                ++m_pos;
                skipSpace();
                value = readWord();
            }
            bool ok = false;
            const int count = value.toInt(&ok);
            if (ok && key == QLatin1String("colspan"))
                spans.columns = std::clamp(count, 1, 20480);
            else if (ok && key == QLatin1String("rowspan"))
                spans.rows = std::max(count, 1);
        }
        return spans;
    }

    QStringView m_html;
    qsizetype m_pos = 0;
    Nesting m_nesting;
};

} // namespace

PageFit FitOfPage(qsizetype byteCount, QStringView html)
{
    if (byteCount > PageLimits::MaxPageBytes)
        return PageFit::TooLarge;
    return Reader(html).tooDeep() ? PageFit::TooComplex : PageFit::Fits;
}
