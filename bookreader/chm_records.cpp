#include "chm_records.h"

#include <QRegularExpression>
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

QByteArray FirstContentsPage(QByteArrayView contents)
{
    static const QRegularExpression local(
        QStringLiteral(R"(<param\s+name\s*=\s*["']?Local["']?\s+value\s*=\s*["']([^"'>]*)["'])"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = local.match(latin1(contents));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

QByteArray DeclaredCharset(QByteArrayView page)
{
    static const QRegularExpression charset(QStringLiteral(R"(<meta[^>]*charset\s*=\s*["']?([A-Za-z0-9._:-]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(latin1(page.first(std::min(page.size(), CharsetSearchBytes))));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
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
    default:
        return "windows-1252";
    }
}

QString DecodeText(QByteArrayView bytes, const QByteArray &fallbackCharset)
{
    for (const QByteArray &charset : {DeclaredCharset(bytes), fallbackCharset}) {
        if (charset.isEmpty())
            continue;
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}
