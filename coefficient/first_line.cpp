#include "first_line.h"

#include <algorithm>

std::optional<QByteArray> ReadFirstLine(QIODevice &device, qint64 maxBytes)
{
    QByteArray line;
    char chunk[512];
    while (line.size() <= maxBytes) {
        const qint64 want = std::min<qint64>(sizeof chunk, maxBytes + 1 - line.size());
        const qint64 got = device.read(chunk, want);
        if (got < 0)
            return std::nullopt;
        for (qint64 i = 0; i < got; ++i) {
            if (chunk[i] == '\r' || chunk[i] == '\n') {
                line.append(chunk, i);
                return line.size() <= maxBytes ? std::optional<QByteArray>(line) : std::nullopt;
            }
        }
        line.append(chunk, got);
        if (got == 0)
            return line.size() <= maxBytes ? std::optional<QByteArray>(line) : std::nullopt;
    }
    return std::nullopt;
}
