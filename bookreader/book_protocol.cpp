/*
 * Packs payloads into length-prefixed frames and unpacks them, and does the same for the text of a
 * Pages answer. ReadFrame blocks on a device, while TakeFrame works on a buffer that its caller
 * may fill piece by piece. ReadPageList holds an answer to the limits PageListAnswer keeps, so a
 * change to one needs the other.
 */
#include "book_protocol.h"

#include <QIODevice>
#include <QtEndian>

bool ReadExactly(QIODevice &device, char *into, qint64 count)
{
    qint64 got = 0;
    while (got < count) {
        const qint64 n = device.read(into + got, count - got);
        // A count of 0 never gets here, so an empty payload reads as success.
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}

namespace BookProtocol {

QByteArray Frame(QByteArrayView payload)
{
    QByteArray frame(LengthBytes, Qt::Uninitialized);
    qToLittleEndian<quint32>(quint32(payload.size()), frame.data());
    frame.append(payload);
    return frame;
}

Take TakeFrame(QByteArray &buffer, QByteArray &payload, quint32 maxBytes)
{
    if (buffer.size() < LengthBytes)
        return Take::Incomplete;
    const quint32 length = qFromLittleEndian<quint32>(buffer.constData());
    // Refused on the length alone, before the payload has come; a caller's larger maxBytes cannot
    // raise the cap.
    if (length > std::min(maxBytes, MaxFrameBytes))
        return Take::TooLarge;
    if (buffer.size() - LengthBytes < qsizetype(length))
        return Take::Incomplete;
    payload = buffer.mid(LengthBytes, qsizetype(length));
    // Bytes of the next frame move to the front for the next call.
    buffer.remove(0, LengthBytes + qsizetype(length));
    return Take::Taken;
}

QByteArray PageListAnswer(const QStringList &pages, qsizetype bookPages)
{
    QByteArray answer = QByteArray::number(std::max(bookPages, pages.size()));
    qsizetype listed = 0;
    qsizetype bytes = 0;
    for (const QString &page : pages) {
        const QByteArray path = page.toUtf8();
        // The 1 is the newline before the path, which ReadPageList counts too.
        if (listed == MaxListedPages || bytes + path.size() + 1 > MaxPageListBytes)
            break;
        // A name no line can hold is counted, not listed.
        if (!path.startsWith('/') || path.size() > MaxPathBytes || path.contains('\n'))
            continue;
        answer += '\n' + path;
        bytes += path.size() + 1;
        ++listed;
    }
    return answer;
}

std::optional<PageList> ReadPageList(QByteArrayView answer)
{
    const qsizetype countEnd = answer.indexOf('\n');
    const QByteArrayView count = countEnd < 0 ? answer : answer.first(countEnd);
    bool number = false;
    PageList list;
    list.bookPages = count.toLongLong(&number);
    if (!number || list.bookPages < 0 || answer.size() - count.size() > MaxPageListBytes)
        return std::nullopt;
    // at stands on the newline before a path: in "2\n/a.htm\n/b.htm" it goes 1, 8, then -1, which
    // ends the loop. A trailing newline leaves an empty path, and the answer is rejected.
    for (qsizetype at = countEnd; at >= 0;) {
        const qsizetype end = answer.indexOf('\n', at + 1);
        const QByteArrayView path = answer.sliced(at + 1, (end < 0 ? answer.size() : end) - at - 1);
        if (list.paths.size() == MaxListedPages || !path.startsWith('/') || path.size() > MaxPathBytes)
            return std::nullopt;
        list.paths << QString::fromUtf8(path);
        at = end;
    }
    if (list.paths.size() > list.bookPages)
        return std::nullopt;
    return list;
}

std::optional<QByteArray> ReadFrame(QIODevice &device)
{
    char header[LengthBytes];
    if (!ReadExactly(device, header, LengthBytes))
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(header);
    // Checked before the allocation, whose size the length decides.
    if (length > MaxFrameBytes)
        return std::nullopt;
    QByteArray payload(qsizetype(length), Qt::Uninitialized);
    if (!ReadExactly(device, payload.data(), length))
        return std::nullopt;
    return payload;
}

bool WriteFrame(QIODevice &device, QByteArrayView payload)
{
    const QByteArray frame = Frame(payload);
    // A short write is a failure: the other end would take later bytes for the rest of this frame.
    return device.write(frame) == frame.size();
}

} // namespace BookProtocol
