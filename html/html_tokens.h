#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <vector>

// A book's HTML read as Qt's rich-text parser reads it, for everything that
// reads a page, a contents or an index file: the window shows pages through
// that parser, so what is read here is what it shows. Every '<' opens a tag;
// "<!--" opens a comment up to "-->" and any other "<!" a declaration up to
// the next '>'. A word in a tag is quoted with '"' (references resolved) or
// '\'' (as written; \' stays inside), or runs up to a space, '<', '=', '>'
// or "/>" (references resolved). Everything outside tags is text.

// The character a reference such as "amp" or "#1025" stands for; empty for
// one this program does not know.
QString DecodeHtmlEntity(QStringView entity);

// A reference "&...;" at the start of text, as the parser reads one: at
// most eight characters before the ';', none of them spaces.
struct HtmlReference {
    qsizetype length = 0; // 0 when text starts with none that is known
    QString character;
};
HtmlReference HtmlReferenceAt(QStringView text);

// Text with its references replaced by the characters they stand for.
QString DecodeHtmlEntities(QStringView text);

struct HtmlAttribute {
    QString key;               // lower case
    QString value;             // null when the attribute has none
    bool singleQuoted = false; // its value as written, references and all
};

// A tag, from its '<' to just past its '>' (or to the end of the text).
struct HtmlTag {
    qsizetype start = 0;
    qsizetype end = 0;
    QString name; // lower case; empty for a comment, a declaration or a tag without a name
    bool closing = false;
    bool closedAtOnce = false; // a '/' before its '>'
    std::vector<HtmlAttribute> attributes;

    // The last value given for key, as the parser keeps it: empty for an
    // attribute without a value, null when there is none.
    QString attribute(QLatin1StringView key) const;
    // The same with references resolved however the value is quoted, as a
    // help file's contents and index are read.
    QString resolvedAttribute(QLatin1StringView key) const;

private:
    const HtmlAttribute *last(QLatin1StringView key) const;
};

// The tags of a text in their order, and the text between them.
class HtmlTokenizer
{
public:
    explicit HtmlTokenizer(QStringView html) : m_html(html) {}

    // The next tag after the last one; false when there is none.
    bool next(HtmlTag &tag);
    // The text between the tag next gave and the one before it; once next
    // gave none, the rest of the text.
    QStringView text() const { return m_text; }

private:
    bool at(QChar c, qsizetype ahead = 0) const;
    void skipSpace();
    void skipPast(QChar end);
    QString readWord();
    void appendChar(QString &word);
    void readTag(HtmlTag &tag);
    void readAttributes(HtmlTag &tag);

    QStringView m_html;
    QStringView m_text;
    qsizetype m_pos = 0;
};
