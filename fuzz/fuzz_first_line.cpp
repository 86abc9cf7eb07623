// The coefficient file's line-1 reader: whatever the bytes, it returns the
// bytes before the first line break, bounded, or nothing.
#include "first_line.h"

#include <QBuffer>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr qint64 maxBytes = 64;
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<QByteArray> line = ReadFirstLine(buffer, maxBytes);

    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    if (end > maxBytes) {
        if (line)
            std::abort();
    } else if (!line || *line != bytes.left(end)) {
        std::abort();
    }
    if (buffer.pos() > maxBytes + 1)
        std::abort();
    return 0;
}
