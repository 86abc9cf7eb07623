/*
 * Splits HTML into tags and the text between them, and decodes character references. Each next()
 * call takes the text up to a '<', then readTag() and its helpers move the shared cursor m_pos
 * through the tag. Malformed markup is no error: an unclosed tag runs to the end of the text.
 * References in names and values are decoded during reading, except in single-quoted values, which
 * stay as written until resolvedAttribute() decodes them.
 */
#include "html_tokens.h"

#include <algorithm>

namespace {

// The longest reference the parser reads, "&" and ";" aside.
constexpr qsizetype MaxReferenceCharacters = 8;

// A space as the parser skips it between the words of a tag.
bool isTagSpace(QChar c)
{
    // A paragraph separator is not skipped, yet it ends an unquoted word, so in front of a key it
    // gives an empty word and ends the attributes.
    return c.isSpace() && c != QChar::ParagraphSeparator;
}

// Adds to out what text starts with, a reference decoded or else its first
// character (text is not empty); returns how many characters that took.
qsizetype appendDecoded(QStringView text, QString &out)
{
    const HtmlReference reference = HtmlReferenceAt(text);
    if (reference.length > 0) {
        out += reference.character;
        return reference.length;
    }
    // Only the '&' of an unreadable reference is taken, so what follows gets its own try: "&&lt;"
    // gives "&<".
    out += text.front();
    return 1;
}

} // namespace

QString DecodeHtmlEntity(QStringView entity)
{
    if (entity.startsWith(u'#')) {
        bool ok = false;
        const bool hex = entity.size() > 1 && (entity[1] == u'x' || entity[1] == u'X');
        const uint code = (hex ? entity.sliced(2) : entity.sliced(1)).toUInt(&ok, hex ? 16 : 10);
        // Zero, surrogates and codes past Unicode's end give an empty string, which makes callers
        // keep the reference as plain text.
        if (!ok || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return {};
        const char32_t character = code;
        return QString::fromUcs4(&character, 1);
    }
    static const struct {
        const char16_t *name;
        char16_t value;
    } named[] = {{u"amp", u'&'},       {u"lt", u'<'},    {u"gt", u'>'},    {u"quot", u'"'}, {u"apos", u'\''},
                 {u"nbsp", u'\u00a0'}, {u"laquo", u'«'}, {u"raquo", u'»'}, {u"sup2", u'²'}, {u"ndash", u'–'},
                 {u"mdash", u'—'},     {u"times", u'×'}, {u"copy", u'©'},  {u"deg", u'°'}};
    for (const auto &known : named) {
        if (entity == QStringView(known.name))
            return QString(QChar(known.value));
    }
    return {};
}

HtmlReference HtmlReferenceAt(QStringView text)
{
    if (text.isEmpty() || text.front() != u'&')
        return {};
    // The ';' may stand at index 9 at the latest, which just fits "&#1114111;", the highest code
    // point in decimal.
    const qsizetype last = std::min(text.size() - 1, MaxReferenceCharacters + 1);
    for (qsizetype at = 1; at <= last; ++at) {
        if (text[at].isSpace())
            return {};
        if (text[at] == u';') {
            QString character = DecodeHtmlEntity(text.sliced(1, at - 1));
            return character.isEmpty() ? HtmlReference() : HtmlReference{at + 1, std::move(character)};
        }
    }
    return {};
}

// One pass, never rescanning its output: "&amp;lt;" becomes "&lt;", not "<".
QString DecodeHtmlEntities(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size();)
        at += appendDecoded(text.sliced(at), out);
    return out;
}

// Searches from the back, so the last of repeated attributes wins. Stored keys are in lower case,
// so key must be too. The pointer leads into this tag's own attributes.
const HtmlAttribute *HtmlTag::last(QLatin1StringView key) const
{
    for (auto it = attributes.crbegin(); it != attributes.crend(); ++it) {
        if (it->key == key)
            return &*it;
    }
    return nullptr;
}

QString HtmlTag::attribute(QLatin1StringView key) const
{
    const HtmlAttribute *found = last(key);
    if (!found)
        return {};
    // A null result means no such attribute; one written without a value gives an empty string
    // that is not null.
    return found->value.isNull() ? QStringLiteral("") : found->value;
}

QString HtmlTag::resolvedAttribute(QLatin1StringView key) const
{
    const HtmlAttribute *found = last(key);
    // Other values were decoded when read; a second pass would decode too much.
    return found && found->singleQuoted ? DecodeHtmlEntities(found->value) : attribute(key);
}

bool HtmlTokenizer::next(HtmlTag &tag)
{
    const qsizetype textStart = m_pos;
    const qsizetype next = m_html.indexOf(u'<', m_pos);
    // Set before the return below, so the text after the last tag can still be read once next()
    // gives false.
    m_text = m_html.sliced(textStart, (next < 0 ? m_html.size() : next) - textStart);
    if (next < 0) {
        m_pos = m_html.size();
        return false;
    }
    tag = HtmlTag();
    tag.start = next;
    m_pos = next + 1;
    readTag(tag);
    // readTag() steps over a '>' even where the text ended without one: for "<b" it leaves 3, cut
    // here to 2.
    m_pos = std::min(m_pos, m_html.size());
    tag.end = m_pos;
    return true;
}

bool HtmlTokenizer::at(QChar c, qsizetype ahead) const
{
    return m_pos + ahead < m_html.size() && m_html[m_pos + ahead] == c;
}

void HtmlTokenizer::skipSpace()
{
    while (m_pos < m_html.size() && isTagSpace(m_html[m_pos]))
        ++m_pos;
}

void HtmlTokenizer::skipPast(QChar end)
{
    while (m_pos < m_html.size() && m_html[m_pos++] != end) {
    }
}

QString HtmlTokenizer::readWord()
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
        // A quote after a backslash does not end the value, and the backslash stays in it.
        while (m_pos < size && !(m_html[m_pos] == u'\'' && m_html[m_pos - 1] != u'\\'))
            word += m_html[m_pos++];
        ++m_pos;
    } else {
        while (m_pos < size) {
            const QChar c = m_html[m_pos];
            // A '/' ends the word only right before '>', so a/b.htm stays whole while "br/>" gives
            // "br".
            if (c == u'>' || (c == u'/' && at(u'>', 1)) || c == u'<' || c == u'=' || c.isSpace())
                break;
            appendChar(word);
        }
    }
    m_pos = std::min(m_pos, size);
    return word;
}

void HtmlTokenizer::appendChar(QString &word)
{
    m_pos += appendDecoded(m_html.sliced(m_pos), word);
}

void HtmlTokenizer::readTag(HtmlTag &tag)
{
    skipSpace();
    if (at(u'!')) {
        ++m_pos;
        if (at(u'-') && at(u'-', 1)) {
            // The search starts past the opening dashes, so they cannot serve as the closing ones
            // too.
            const qsizetype end = m_html.indexOf(u"-->", m_pos + 2);
            m_pos = end < 0 ? m_html.size() : end + 3;
        } else {
            skipPast(u'>');
        }
        return;
    }
    if (at(u'/')) {
        ++m_pos;
        tag.closing = true;
        tag.name = readWord().toLower().trimmed();
        skipPast(u'>');
        return;
    }
    tag.name = readWord().toLower();
    if (m_pos < m_html.size() && m_html[m_pos].isSpace())
        readAttributes(tag);
    // Skips whatever the attributes left unread; a '/' among it marks the tag as closed at once.
    while (m_pos < m_html.size() && m_html[m_pos] != u'>') {
        tag.closedAtOnce = tag.closedAtOnce || m_html[m_pos] == u'/';
        ++m_pos;
    }
    ++m_pos;
}

void HtmlTokenizer::readAttributes(HtmlTag &tag)
{
    while (m_pos < m_html.size()) {
        skipSpace();
        if (at(u'>') || at(u'/'))
            break;
        HtmlAttribute attribute{readWord().toLower(), QString()};
        // Without this stop a stray '=' would be read as an empty key forever, as the cursor would
        // not move.
        if (attribute.key.isEmpty())
            break;
        skipSpace();
        if (at(u'=')) {
            ++m_pos;
            skipSpace();
            // Must be noted before readWord() moves past the quote.
            attribute.singleQuoted = at(u'\'');
            attribute.value = readWord();
            // Null is kept for a key with no '=' at all.
            if (attribute.value.isNull())
                attribute.value = QStringLiteral("");
        }
        tag.attributes.push_back(std::move(attribute));
    }
}
