#include "chm_records.h"

#include "code_pages.h"
#include "html_tokens.h"

#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr qsizetype VersionBytes = 4;
constexpr qsizetype RecordHeaderBytes = 4;
// A charset is declared near the top of a page; no need to look further.
constexpr qsizetype CharsetSearchBytes = 4096;

// Record data up to its first NUL.
QByteArray recordString(QByteArrayView data)
{
    const qsizetype end = data.indexOf('\0');
    return (end < 0 ? data : data.first(end)).toByteArray();
}

QString latin1(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.data(), bytes.size());
}

// The name of a charset at the start of text, of the letters such names are made of.
QByteArray charsetName(QStringView text)
{
    const auto end = std::find_if(text.begin(), text.end(), [](QChar c) {
        return !(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'.' && c != u'_' && c != u':' && c != u'-';
    });
    return text.first(end - text.begin()).toLatin1();
}

// The charset a text such as "text/html; charset=windows-1251" names.
QByteArray charsetIn(QStringView text)
{
    for (qsizetype at = text.indexOf(u"charset", 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(u"charset", at + 1, Qt::CaseInsensitive)) {
        QStringView rest = text.sliced(at + 7).trimmed();
        if (!rest.startsWith(u'='))
            continue;
        rest = rest.sliced(1).trimmed();
        if (rest.startsWith(u'"') || rest.startsWith(u'\''))
            rest = rest.sliced(1);
        const QByteArray name = charsetName(rest);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

} // namespace

ChmSystemInfo ParseSystemRecords(QByteArrayView bytes)
{
    ChmSystemInfo info;
    qsizetype at = VersionBytes;
    while (at + RecordHeaderBytes <= bytes.size()) {
        const quint16 code = qFromLittleEndian<quint16>(bytes.data() + at);
        const quint16 length = qFromLittleEndian<quint16>(bytes.data() + at + 2);
        at += RecordHeaderBytes;
        if (length > bytes.size() - at)
            break; // a record running past the end is not trusted
        const QByteArrayView data = bytes.sliced(at, length);
        switch (code) {
        case 0:
            info.contentsFile = recordString(data);
            break;
        case 1:
            info.indexFile = recordString(data);
            break;
        case 2:
            info.defaultTopic = recordString(data);
            break;
        case 3:
            info.title = recordString(data);
            break;
        case 4:
            if (data.size() >= 4)
                info.lcid = qFromLittleEndian<quint32>(data.data());
            break;
        default:
            break;
        }
        at += length;
    }
    return info;
}

QByteArray DeclaredCharset(QByteArrayView page)
{
    const QString top = latin1(page.first(std::min(page.size(), CharsetSearchBytes)));
    HtmlTokenizer reader(top);
    HtmlTag tag;
    while (reader.next(tag)) {
        if (tag.closing || tag.name != QLatin1String("meta"))
            continue;
        // Anywhere in the tag: "charset=utf-8", or inside its content attribute.
        const QByteArray named = charsetIn(QStringView(top).sliced(tag.start, tag.end - tag.start));
        if (!named.isEmpty())
            return named;
    }
    return {};
}

QByteArray CharsetForLcid(std::optional<quint32> lcid)
{
    if (!lcid)
        return {};
    switch (*lcid & 0x3ff) { // the primary language
    case 0x02:               // Bulgarian
    case 0x19:               // Russian
    case 0x22:               // Ukrainian
    case 0x23:               // Belarusian
    case 0x2f:               // Macedonian
    case 0x3f:               // Kazakh
        return "windows-1251";
    case 0x05: // Czech
    case 0x0e: // Hungarian
    case 0x15: // Polish
    case 0x1b: // Slovak
    case 0x24: // Slovenian
        return "windows-1250";
    case 0x08: // Greek
        return "windows-1253";
    case 0x1f: // Turkish
        return "windows-1254";
    case 0x0d: // Hebrew
        return "windows-1255";
    case 0x01: // Arabic
    case 0x29: // Persian
    case 0x20: // Urdu
        return "windows-1256";
    case 0x25: // Estonian
    case 0x26: // Latvian
    case 0x27: // Lithuanian
        return "windows-1257";
    default:
        return "windows-1252";
    }
}

QString DecodeText(QByteArrayView bytes, const QByteArray &fallbackCharset)
{
    for (const QByteArray &charset : {DeclaredCharset(bytes), fallbackCharset}) {
        if (charset.isEmpty())
            continue;
        if (std::optional<QString> text = DecodeSingleByte(bytes, charset))
            return *text;
        QStringDecoder decoder(charset.constData()); // UTF-8, UTF-16, Latin-1
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}
