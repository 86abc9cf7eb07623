#include "book_protocol.h"

#include <QIODevice>
#include <QtEndian>

bool ReadExactly(QIODevice &device, char *into, qint64 count)
{
    qint64 got = 0;
    while (got < count) {
        const qint64 n = device.read(into + got, count - got);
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

Take TakeFrame(QByteArray &buffer, QByteArray &payload)
{
    if (buffer.size() < LengthBytes)
        return Take::Incomplete;
    const quint32 length = qFromLittleEndian<quint32>(buffer.constData());
    if (length > MaxFrameBytes)
        return Take::TooLarge;
    if (buffer.size() - LengthBytes < qsizetype(length))
        return Take::Incomplete;
    payload = buffer.mid(LengthBytes, qsizetype(length));
    buffer.remove(0, LengthBytes + qsizetype(length));
    return Take::Taken;
}

std::optional<QByteArray> ReadFrame(QIODevice &device)
{
    char header[LengthBytes];
    if (!ReadExactly(device, header, LengthBytes))
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(header);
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
    return device.write(frame) == frame.size();
}

} // namespace BookProtocol
