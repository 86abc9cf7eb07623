#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

class QIODevice;

// Reads count bytes into `into`, however many reads it takes; false when the
// device ends or fails first.
bool ReadExactly(QIODevice &device, char *into, qint64 count);

// What the program and its book reader say to each other over the reader's
// standard input and output: frames of a 32-bit little-endian length, then
// that many bytes. The reader first sends one frame of one byte, a
// BookStatus; when that is Readable it answers each request frame (a
// Request byte, then for Object the object's path in UTF-8) with one frame.
namespace BookProtocol {

// The largest object read from a book (16 MiB) and the answer's first byte,
// with room to spare.
constexpr quint32 MaxFrameBytes = 16 * 1024 * 1024 + 64;
constexpr qsizetype LengthBytes = 4;

enum class Request : char {
    Title = 't',           // answer: the title in UTF-8
    DefaultTopic = 'd',    // answer: the page to show first in UTF-8, empty when none
    Contents = 'c',        // answer: Found and the .hhc bytes, or Missing
    Index = 'k',           // answer: Found and the .hhk bytes, or Missing
    Pages = 'p',           // answer: the pages' paths in UTF-8, one a line
    Object = 'o',          // answer: Found and the object's bytes, or Missing
    FallbackCharset = 'f', // answer: the charset's name
};
constexpr char Found = '+';
constexpr char Missing = '-';

QByteArray Frame(QByteArrayView payload);

enum class Take { Incomplete, Taken, TooLarge };
// Moves the first whole frame of buffer into payload.
Take TakeFrame(QByteArray &buffer, QByteArray &payload);

// One frame from a device that blocks until its bytes come; nothing at its
// end, on a read error or for a frame over the limit.
std::optional<QByteArray> ReadFrame(QIODevice &device);
bool WriteFrame(QIODevice &device, QByteArrayView payload);

} // namespace BookProtocol
