/*
 * Makes test books by changing bytes in a copy of the fixture held in memory. One way overwrites
 * bytes at a named place and keeps the size. The other encodes a directory entry's number anew and
 * moves what follows within the chunk. Both find entries by walking the directory, and both give
 * an empty array when the change cannot be made.
 */
#include "crafted_books.h"

#include <QFile>
#include <QtEndian>

namespace {

const QByteArray ControlDataName = "::DataSpace/Storage/MSCompressed/ControlData";
const QByteArray ResetTableName = "::DataSpace/Storage/MSCompressed/Transform/"
                                  "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";
constexpr qint64 DirectoryHeaderBytes = 0x54;
constexpr qint64 ChunkHeaderBytes = 0x14;

// Reads seven bits a byte, highest first, while the top bit is set: 81 00 gives (1 << 7) | 0 =
// 128. Leaves at just past the number, or at the end of bytes if it is cut short.
quint64 encint(const QByteArray &bytes, qint64 &at)
{
    quint64 value = 0;
    while (at < bytes.size()) {
        const auto byte = quint8(bytes[at++]);
        value = (value << 7) | (byte & 0x7f);
        if (byte < 0x80)
            break;
    }
    return value;
}

// The reverse of encint, built from the last byte forwards: 128 gives 00, then 81 before it. Zero
// still takes one byte.
QByteArray encodeEncint(quint64 value)
{
    QByteArray bytes(1, char(value & 0x7f));
    while (value >>= 7)
        bytes.prepend(char(0x80 | (value & 0x7f)));
    return bytes;
}

// Neighbouring offsets bound each number: number i takes fieldsAt[i + 1] - fieldsAt[i] bytes.
struct Found {
    qint64 entryAt = -1;  // in the file
    quint64 start = 0;    // in its section
    qint64 fieldsAt[4]{}; // section, start, length and the entry's end, in the file
};

// The fixture's directory is one chunk; its entries, in order.
Found findEntry(const QByteArray &book, const QByteArray &name)
{
    const qint64 chunk = qint64(qFromLittleEndian<quint64>(book.constData() + 0x48)) + DirectoryHeaderBytes;
    const quint32 chunkBytes = qFromLittleEndian<quint32>(book.constData() + chunk - DirectoryHeaderBytes + 0x10);
    const quint32 freeBytes = qFromLittleEndian<quint32>(book.constData() + chunk + 4);
    // The free space at the chunk's end is cut off, or its bytes would be read as entries.
    const QByteArray entries = book.mid(chunk, chunkBytes - freeBytes);
    qint64 at = ChunkHeaderBytes;
    while (at < entries.size()) {
        const qint64 entryAt = at;
        const auto length = qint64(encint(entries, at));
        const QByteArray entryName = entries.mid(at, length);
        at += length;
        Found found{chunk + entryAt, 0, {chunk + at}};
        encint(entries, at); // section
        found.fieldsAt[1] = chunk + at;
        found.start = encint(entries, at);
        found.fieldsAt[2] = chunk + at;
        encint(entries, at); // length
        found.fieldsAt[3] = chunk + at;
        // Compared only after all three numbers are read, since their sizes are known only by
        // decoding them.
        if (entryName == name)
            return found;
    }
    return {};
}

// The offset in the file that a patch counts from, or -1 when the entry it needs is not in the
// directory.
qint64 placeOf(const QByteArray &book, const BookPatch &patch)
{
    const qint64 directory = qint64(qFromLittleEndian<quint64>(book.constData() + 0x48));
    const qint64 data = qint64(qFromLittleEndian<quint64>(book.constData() + 0x58));
    switch (patch.place) {
    case BookPatch::File:
        return 0;
    case BookPatch::Directory:
        return directory;
    case BookPatch::FirstChunk:
        return directory + DirectoryHeaderBytes;
    case BookPatch::ControlData: {
        const Found found = findEntry(book, ControlDataName);
        return found.entryAt < 0 ? -1 : data + qint64(found.start);
    }
    case BookPatch::ResetTable: {
        const Found found = findEntry(book, ResetTableName);
        return found.entryAt < 0 ? -1 : data + qint64(found.start);
    }
    case BookPatch::Entry:
        return findEntry(book, patch.entry).entryAt;
    }
    return -1;
}

} // namespace

QByteArray FixtureBook(const char *name)
{
    QFile file(QStringLiteral(FIXTURE_BOOK_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lowest byte first: 1 becomes 01 00 00 00.
QByteArray Le32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Le64(quint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Patched(const BookPatch &patch)
{
    QByteArray book = FixtureBook();
    // placeOf reads eight bytes at 0x58, so the book must reach 0x60. A fixture that could not be
    // read is empty and stops here too.
    const qint64 base = book.size() < 0x60 ? -1 : placeOf(book, patch);
    // A patch must fit inside the book, so that it replaces bytes and never lengthens the file.
    if (base < 0 || base + patch.offset + patch.bytes.size() > book.size())
        return {};
    book.replace(base + patch.offset, patch.bytes.size(), patch.bytes);
    return book;
}

QByteArray WithEntryField(const QByteArray &entry, EntryField field, quint64 value)
{
    QByteArray book = FixtureBook();
    if (book.size() < 0x60)
        return {};
    const Found found = findEntry(book, entry);
    if (found.entryAt < 0)
        return {};
    // EntryField's order matches fieldsAt, and the entry's end in the fourth place bounds Length.
    const qint64 at = found.fieldsAt[int(field)];
    const qint64 oldBytes = found.fieldsAt[int(field) + 1] - at;
    const QByteArray number = encodeEncint(value);
    const qint64 grown = number.size() - oldBytes;
    const qint64 chunk = qint64(qFromLittleEndian<quint64>(book.constData() + 0x48)) + DirectoryHeaderBytes;
    const quint32 chunkBytes = qFromLittleEndian<quint32>(book.constData() + chunk - DirectoryHeaderBytes + 0x10);
    const quint32 freeBytes = qFromLittleEndian<quint32>(book.constData() + chunk + 4);
    // The number may grow only into the chunk's free space.
    if (grown > qint64(freeBytes))
        return {};
    book.replace(at, oldBytes, number);
    // A number going from one byte to two pushes the rest along by one; dropping one byte at the
    // chunk's end keeps its size and leaves everything after it in place.
    book.remove(chunk + chunkBytes, grown); // from the chunk's free space
    qToLittleEndian<quint32>(quint32(freeBytes - grown), book.data() + chunk + 4);
    return book;
}
