#pragma once

#include "book_layout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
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

// The pages listed in the Pages answer: at most so many, and their paths
// (each at most as long as a book's object name) at most so many bytes in all.
// Ten times the pages of a large reference book, with paths of a hundred
// bytes each on average; the answer also says how many pages the book has.
constexpr int MaxListedPages = 20000;
constexpr qsizetype MaxPathBytes = MaxObjectPathBytes;
constexpr qsizetype MaxPageListBytes = 2 * 1024 * 1024;

enum class Request : char {
    Title = 't',           // answer: the title in UTF-8
    DefaultTopic = 'd',    // answer: the page to show first in UTF-8, empty when none
    Contents = 'c',        // answer: Found and the .hhc bytes, or Missing
    Index = 'k',           // answer: Found and the .hhk bytes, or Missing
    Pages = 'p',           // answer: see PageListAnswer
    Object = 'o',          // answer: Found and the object's bytes, or Missing
    FallbackCharset = 'f', // answer: the charset's name
};
constexpr char Found = '+';
constexpr char Missing = '-';

QByteArray Frame(QByteArrayView payload);

enum class Take { Incomplete, Taken, TooLarge };
// Moves the first whole frame of buffer into payload; TooLarge as soon as
// its length says it holds more than maxBytes.
Take TakeFrame(QByteArray &buffer, QByteArray &payload, quint32 maxBytes = MaxFrameBytes);

// The book's pages as the Pages answer gives them: the number of pages the
// book has, in decimal, then the path of each page listed, one a line. The
// list holds the first of them within MaxListedPages and MaxPageListBytes.
struct PageList {
    QStringList paths;
    qsizetype bookPages = 0; // the listed ones and any beyond the list's limits
};
QByteArray PageListAnswer(const QStringList &pages, qsizetype bookPages);
// Nothing for an answer that is not such a list within those limits.
std::optional<PageList> ReadPageList(QByteArrayView answer);

// One frame from a device that blocks until its bytes come; nothing at its
// end, on a read error or for a frame over the limit.
std::optional<QByteArray> ReadFrame(QIODevice &device);
bool WriteFrame(QIODevice &device, QByteArrayView payload);

} // namespace BookProtocol
