#pragma once

#include <QByteArray>
#include <QIODevice>
#include <optional>

// Longest first line the coefficient file may have; a coefficient is a few
// characters, so anything longer is not one.
inline constexpr qint64 MaxFirstLineBytes = 4096;

// The bytes before the first CR or LF (or before the end of the data).
// Reads at most maxBytes + 1 bytes; nothing when the line is longer than
// maxBytes or the device cannot be read.
std::optional<QByteArray> ReadFirstLine(QIODevice &device, qint64 maxBytes = MaxFirstLineBytes);
