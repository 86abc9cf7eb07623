// The HTML tokenizer every reader of a book uses, over any text: its tags
// lie inside the text, in order, each from a '<', and with the text between
// them make up the whole text; written back as plain markup they read back
// the same; references decode to no more than was written.
#include "html_tokens.h"

#include <QString>
#include <cstdlib>

namespace {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

// A name or key as an unquoted word that reads back as itself.
QString wordMarkup(const QString &word)
{
    QString out;
    for (const QChar c : word) {
        if (c.isSpace() || QStringView(u"<=>/&\"'!").contains(c))
            out += QStringLiteral("&#%1;").arg(c.unicode());
        else
            out += c;
    }
    return out;
}

QString tagMarkup(const HtmlTag &tag)
{
    if (tag.closing)
        return QStringLiteral("</") + wordMarkup(tag.name) + u'>';
    if (tag.name.isEmpty())
        return QStringLiteral("<!>");
    QString out = u'<' + wordMarkup(tag.name);
    for (const HtmlAttribute &attribute : tag.attributes) {
        out += u' ' + wordMarkup(attribute.key);
        if (!attribute.value.isNull()) {
            QString value = attribute.value;
            value.replace(u'&', QStringLiteral("&amp;")).replace(u'"', QStringLiteral("&quot;"));
            out += QStringLiteral("=\"") + value + u'"';
        }
    }
    return out + (tag.closedAtOnce ? QStringLiteral(" />") : QStringLiteral(">"));
}

// The text as its tokens say it is, checking where they lie.
QString readBack(const QString &html)
{
    HtmlTokenizer reader(html);
    HtmlTag tag;
    QString markup;
    qsizetype end = 0;
    while (reader.next(tag)) {
        check(tag.start >= end && tag.start < tag.end && tag.end <= html.size() && html[tag.start] == u'<');
        check(reader.text() == QStringView(html).sliced(end, tag.start - end) && !reader.text().contains(u'<'));
        check(!tag.closing || tag.attributes.empty());
        for (const HtmlAttribute &attribute : tag.attributes)
            check(!attribute.key.isEmpty());
        markup += reader.text().toString() + tagMarkup(tag);
        end = tag.end;
    }
    check(reader.text() == QStringView(html).sliced(end) && !reader.text().contains(u'<'));
    return markup + reader.text().toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &html : {QString::fromUtf8(bytes), QString::fromLatin1(bytes)}) {
        const QString markup = readBack(html);
        check(readBack(markup) == markup);
        check(DecodeHtmlEntities(html).size() <= html.size());
        for (qsizetype at = html.indexOf(u'&'); at >= 0; at = html.indexOf(u'&', at + 1)) {
            const HtmlReference reference = HtmlReferenceAt(QStringView(html).sliced(at));
            check(reference.length == 0
                  || (reference.length >= 3 && reference.length <= 10 && !reference.character.isEmpty()
                      && html[at + reference.length - 1] == u';'));
        }
    }
    return 0;
}
