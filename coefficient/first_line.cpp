/*
 * Reads from a device in chunks, keeping the bytes before the first line break and giving nothing
 * past the limit.
 */
#include "first_line.h"

#include <algorithm>

std::optional<QByteArray> ReadFirstLine(QIODevice &device, qint64 maxBytes)
{
    QByteArray line;
    char chunk[512];
    while (line.size() <= maxBytes) {
        // The extra byte tells a line of exactly maxBytes from a longer one.
        const qint64 got = device.read(chunk, std::min<qint64>(sizeof chunk, maxBytes + 1 - line.size()));
        if (got < 0)
            return std::nullopt;
        const char *lineEnd = std::find_if(chunk, chunk + got, [](char c) { return c == '\r' || c == '\n'; });
        line.append(chunk, lineEnd - chunk);
        if (got == 0 || lineEnd != chunk + got)
            break; // the end of the data, or of line 1
    }
    if (line.size() > maxBytes)
        return std::nullopt;
    return line;
}
