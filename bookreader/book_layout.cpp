/*
 * Checks that the offsets, lengths and links in a book file stay within the bounds the library
 * depends on, without decompressing anything. CheckBookLayout() runs the steps of Layout::check()
 * in order and returns the status of the first that fails. The directory is read once into
 * m_chunks; later steps find names there with resolve() and read from the file only the few small
 * objects they examine. Figures that one step has checked are kept in members for the steps after
 * it, so the order of the steps is part of the check.
 */
#include "book_layout.h"

#include "book_protocol.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

// Version 2's header ends after the directory's length at 0x50; version 3 adds the 8-byte data
// offset at 0x58.
constexpr qint64 HeaderV2Bytes = 0x58;
constexpr qint64 HeaderV3Bytes = 0x60; // the library always reads this much
constexpr qint64 DirectoryHeaderBytes = 0x54;
constexpr qint64 LeafHeaderBytes = 0x14;  // PMGL
constexpr qint64 IndexHeaderBytes = 0x08; // PMGI
constexpr quint32 MinChunkBytes = 0x100;
constexpr quint32 MaxChunkBytes = 0x10000;
// With the smallest chunks, of 256 bytes, this allows 65536 of them, which also bounds the size of
// m_chunks.
constexpr qint64 MaxDirectoryBytes = 16 * 1024 * 1024;
constexpr int MaxEncintBytes = 9; // 63 bits
constexpr qint64 MinControlBytes = 0x18;
constexpr qint64 MaxControlBytes = 256; // the library's buffer for it
constexpr qint64 ResetTableHeaderBytes = 0x28;
constexpr qint64 MaxResetTableBytes = 8 * 1024 * 1024;
constexpr quint32 MinWindowBytes = 1u << 15; // LZX's window sizes
constexpr quint32 MaxWindowBytes = 1u << 21;
constexpr quint32 WindowUnit = 0x8000; // version 2 counts in these
// The library reads a compressed block into a buffer this much larger than
// a block.
constexpr quint64 BlockSlack = 6144;

const QByteArray ControlDataName = "::DataSpace/Storage/MSCompressed/ControlData";
const QByteArray ContentName = "::DataSpace/Storage/MSCompressed/Content";
const QByteArray ResetTableName = "::DataSpace/Storage/MSCompressed/Transform/"
                                  "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";

// Subtracts instead of adding, since offset + length can wrap: offset 10 and length 2^64 - 5 add
// up to 5, which would pass a limit of 100, while here the length is compared with 90 and refused.
bool within(quint64 offset, quint64 length, quint64 limit)
{
    return offset <= limit && length <= limit - offset;
}

// Checks no bounds: the caller must know that offset + sizeof(T) lies within the bytes. The
// callers make sure of it by a least length tested beforehand.
template <class T> T at(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// Bytes [offset, offset + length) of the file, only when they are all there.
std::optional<QByteArray> readSpan(QIODevice &file, quint64 offset, quint64 length)
{
    const qint64 size = file.size();
    // The length is held against the file's size before the buffer is made, so a false length
    // cannot ask for more memory than the file has bytes.
    if (size < 0 || !within(offset, length, quint64(size)) || !file.seek(qint64(offset)))
        return std::nullopt;
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    if (!ReadExactly(file, bytes.data(), qint64(length)))
        return std::nullopt;
    return bytes;
}

struct Entry {
    QByteArray name; // up to its first NUL, as the library compares it
    // 0 for an object stored as it is, with start counted from m_dataOffset; 1 for one in the
    // compressed content, with start counted in the uncompressed bytes.
    quint64 section = 0;
    quint64 start = 0;
    quint64 length = 0;
};

// Reads the encoded integers and names of a chunk's entries, never past end.
class ChunkCursor
{
public:
    ChunkCursor(const char *data, qint64 from, qint64 end) : m_data(data), m_at(from), m_end(end) {}

    bool atEnd() const { return m_at >= m_end; }

    // Seven bits a byte, the highest first, with the top bit set on all but the last: 0x81 0x05
    // gives 1 * 128 + 5 = 133. Nothing is returned if the chunk's end or the ninth byte comes
    // before a last byte. The value always fits a qint64, which the casts elsewhere count on.
    std::optional<quint64> encint()
    {
        quint64 value = 0;
        for (int i = 0; i < MaxEncintBytes && m_at < m_end; ++i) {
            const auto byte = quint8(m_data[m_at++]);
            value = (value << 7) | (byte & 0x7f);
            if (byte < 0x80)
                return value;
        }
        return std::nullopt;
    }

    std::optional<QByteArray> name()
    {
        const std::optional<quint64> length = encint();
        if (!length || *length > quint64(MaxObjectPathBytes) || qint64(*length) > m_end - m_at)
            return std::nullopt;
        QByteArray text(m_data + m_at, qsizetype(*length));
        // Moves past the whole stored length even when a NUL cuts the name short, or the next
        // number would be read from the name's tail: "ab", NUL, "cd" gives "ab" but takes five
        // bytes.
        m_at += qint64(*length);
        const qsizetype nul = text.indexOf('\0');
        if (nul >= 0)
            text.truncate(nul);
        return text;
    }

private:
    const char *m_data;
    qint64 m_at;
    qint64 m_end;
};

// strcasecmp in the C locale, which the library uses to find names.
int compareNoCase(const QByteArray &a, const QByteArray &b)
{
    const auto lower = [](char c) { return quint8(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (lower(a[i]) != lower(b[i]))
            return lower(a[i]) < lower(b[i]) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// keys and children run in parallel: keys[i] belongs to children[i]. A chunk with neither
// signature stays Other and empty.
struct Chunk {
    enum Kind { Other, Leaf, Index } kind = Other;
    std::vector<Entry> entries;   // of a leaf
    std::vector<QByteArray> keys; // of an index: the first name under each child
    std::vector<qint64> children; // of an index
};

class Layout
{
public:
    // A negative size counts as 0, so an unknown size fails the first bounds check.
    explicit Layout(QIODevice &file) : m_file(file), m_size(quint64(std::max<qint64>(file.size(), 0))) {}

    BookStatus check()
    {
        using Step = BookStatus (Layout::*)();
        // index() must come before the steps that call resolve(), which would not end on a looping
        // index. resetTable() needs the window size from controlData(), and objects() the
        // uncompressed size from resetTable().
        for (const Step step :
             std::initializer_list<Step>{&Layout::header, &Layout::directoryHeader, &Layout::chunks, &Layout::index,
                                         &Layout::controlData, &Layout::resetTable, &Layout::objects}) {
            const BookStatus status = (this->*step)();
            if (status != BookStatus::Readable)
                return status;
        }
        return BookStatus::Readable;
    }

    // The names of all objects of the directory, once check() has passed.
    QByteArrayList names() const
    {
        // Takes in leaves that the index does not reach, since chunks() parses every chunk with a
        // known signature; objects() has checked their entries too.
        QByteArrayList all;
        for (const Chunk &chunk : m_chunks) {
            for (const Entry &entry : chunk.entries)
                all << entry.name;
        }
        return all;
    }

private:
    BookStatus header()
    {
        // The longer header is asked for whatever the version, so a file under 96 bytes is no
        // book.
        const std::optional<QByteArray> h = readSpan(m_file, 0, HeaderV3Bytes);
        if (!h || !h->startsWith("ITSF"))
            return BookStatus::NotABook;
        const qint32 version = at<qint32>(*h, 4);
        const qint32 headerBytes = at<qint32>(*h, 8);
        // The length is signed here, so a negative one is refused before it is cast to unsigned
        // below.
        if ((version != 2 && version != 3) || headerBytes < (version == 3 ? HeaderV3Bytes : HeaderV2Bytes))
            return BookStatus::NotABook;
        const quint64 sectionOffset = at<quint64>(*h, 0x38);
        const quint64 sectionBytes = at<quint64>(*h, 0x40);
        m_directoryOffset = at<quint64>(*h, 0x48);
        m_directoryBytes = at<quint64>(*h, 0x50);
        // Version 2 has no such field, and its data follows the directory: one at 0x78 of 0x1000
        // bytes puts it at 0x1078. If the sum wraps, the directory itself lies outside the file
        // and is refused just below.
        m_dataOffset = version == 3 ? at<quint64>(*h, 0x58) : m_directoryOffset + m_directoryBytes;
        if (quint64(headerBytes) > m_size || !within(sectionOffset, sectionBytes, m_size)
            || !within(m_directoryOffset, m_directoryBytes, m_size) || m_dataOffset > m_size)
            return BookStatus::HeaderOutsideFile;
        return BookStatus::Readable;
    }

    BookStatus directoryHeader()
    {
        // The length is tested first also because the check of the chunks' total subtracts this
        // header from it, which would wrap for a shorter directory.
        const std::optional<QByteArray> d = m_directoryBytes < quint64(DirectoryHeaderBytes)
                                                ? std::nullopt
                                                : readSpan(m_file, m_directoryOffset, DirectoryHeaderBytes);
        if (!d || !d->startsWith("ITSP") || at<qint32>(*d, 4) != 1 || at<qint32>(*d, 8) != DirectoryHeaderBytes)
            return BookStatus::BadDirectoryHeader;
        m_chunkBytes = at<quint32>(*d, 0x10);
        m_root = at<qint32>(*d, 0x1c);
        const qint32 first = at<qint32>(*d, 0x20);
        const qint32 last = at<qint32>(*d, 0x24);
        m_chunkCount = at<quint32>(*d, 0x2c);
        if (m_chunkBytes < MinChunkBytes || m_chunkBytes > MaxChunkBytes || m_chunkCount == 0)
            return BookStatus::BadDirectoryHeader;
        // Multiplied in 64 bits: 0x100000 chunks of 0x1000 bytes make 2^32, which would be 0 in 32
        // bits and pass the checks.
        const quint64 chunksBytes = quint64(m_chunkCount) * m_chunkBytes;
        if (chunksBytes > quint64(MaxDirectoryBytes) || chunksBytes > m_directoryBytes - DirectoryHeaderBytes)
            return BookStatus::DirectoryOutsideFile;
        const auto inRange = [this](qint64 chunk) { return chunk >= 0 && chunk < qint64(m_chunkCount); };
        if (!inRange(first) || !inRange(last) || (m_root != -1 && !inRange(m_root)))
            return BookStatus::BadIndex;
        // From here on m_root is a chunk number in range, so index() and resolve() need no case
        // for a book without index chunks.
        if (m_root == -1) // no index chunks: the library starts at the first leaf
            m_root = first;
        return BookStatus::Readable;
    }

    BookStatus chunks()
    {
        const std::optional<QByteArray> all =
            readSpan(m_file, m_directoryOffset + DirectoryHeaderBytes, quint64(m_chunkCount) * m_chunkBytes);
        if (!all)
            return BookStatus::DirectoryOutsideFile;
        m_chunks.resize(m_chunkCount);
        for (quint32 i = 0; i < m_chunkCount; ++i) {
            const QByteArray chunk = all->mid(qsizetype(i) * m_chunkBytes, m_chunkBytes);
            const bool leaf = chunk.startsWith("PMGL");
            if (!leaf && !chunk.startsWith("PMGI"))
                continue; // the library never reads a chunk the index does not reach
            const qint64 headerBytes = leaf ? LeafHeaderBytes : IndexHeaderBytes;
            const quint32 freeBytes = at<quint32>(chunk, 4);
            if (freeBytes > m_chunkBytes - headerBytes)
                return BookStatus::BadDirectoryEntry;
            Chunk &parsed = m_chunks[i];
            parsed.kind = leaf ? Chunk::Leaf : Chunk::Index;
            // Entries fill the chunk from its header up to the free space at its end: a leaf of
            // 0x1000 bytes with 0x200 free is read from 0x14 to 0xe00. An entry that runs over
            // that end fails the whole book, even in a chunk the index does not reach.
            ChunkCursor cursor(chunk.constData(), headerBytes, m_chunkBytes - freeBytes);
            while (!cursor.atEnd()) {
                const std::optional<QByteArray> name = cursor.name();
                if (!name)
                    return BookStatus::BadDirectoryEntry;
                if (leaf) {
                    // Each call moves the cursor, so these stay separate statements in the stored
                    // order; as arguments of one call they could be read in another.
                    const std::optional<quint64> section = cursor.encint();
                    const std::optional<quint64> start = cursor.encint();
                    const std::optional<quint64> length = cursor.encint();
                    if (!section || !start || !length)
                        return BookStatus::BadDirectoryEntry;
                    parsed.entries.push_back({*name, *section, *start, *length});
                } else {
                    const std::optional<quint64> child = cursor.encint();
                    if (!child)
                        return BookStatus::BadDirectoryEntry;
                    // Tested before it is stored, as index() and resolve() use children to index
                    // m_chunks without a check.
                    if (*child >= m_chunkCount)
                        return BookStatus::BadIndex;
                    parsed.keys.push_back(*name);
                    parsed.children.push_back(qint64(*child));
                }
            }
        }
        return BookStatus::Readable;
    }

    // The index from its root is a tree of leaves and index chunks: nothing
    // outside the directory, no chunk reached twice, so no lookup loops.
    BookStatus index()
    {
        // A list of chunks still to visit stands in for recursion, so a deep index cannot exhaust
        // the call stack.
        std::vector<qint64> pending{m_root};
        std::unordered_set<qint64> seen;
        while (!pending.empty()) {
            const qint64 chunk = pending.back();
            pending.pop_back();
            // A chunk 3 that names itself as a child is put on the list again and refused when it
            // is taken off the second time. Two parents sharing a child are refused in the same
            // way.
            if (!seen.insert(chunk).second || m_chunks[size_t(chunk)].kind == Chunk::Other)
                return BookStatus::BadIndex;
            const std::vector<qint64> &children = m_chunks[size_t(chunk)].children;
            pending.insert(pending.end(), children.begin(), children.end());
        }
        return BookStatus::Readable;
    }

    // The entry the library finds for a name: down the index from its root
    // to the last child whose first name is not after it, then the first
    // leaf entry of that name.
    const Entry *resolve(const QByteArray &name) const
    {
        // Ends because index() has shown that no chunk is reached twice. The entry returned points
        // into m_chunks, which does not change after chunks().
        qint64 chunk = m_root;
        while (chunk >= 0) {
            const Chunk &c = m_chunks[size_t(chunk)];
            if (c.kind == Chunk::Leaf) {
                for (const Entry &entry : c.entries) {
                    if (compareNoCase(entry.name, name) == 0)
                        return &entry;
                }
                return nullptr;
            }
            // With keys "/a", "/m" and "/t", the name "/p" goes to the child of "/m". A name
            // before the first key leaves next at -1 and is not found. Only one leaf is searched:
            // a name missing there is not looked for in the next.
            qint64 next = -1;
            for (size_t i = 0; i < c.keys.size() && compareNoCase(c.keys[i], name) <= 0; ++i)
                next = c.children[i];
            chunk = next;
        }
        return nullptr;
    }

    // The bytes of an uncompressed object, whole.
    std::optional<QByteArray> readObject(const Entry &entry, qint64 maxBytes) const
    {
        // Only section 0 can be read from the file directly. The offset is compared with the size
        // first, so that the subtraction cannot wrap.
        if (entry.section != 0 || entry.length > quint64(maxBytes) || m_dataOffset > m_size
            || !within(entry.start, entry.length, m_size - m_dataOffset))
            return std::nullopt;
        return readSpan(m_file, m_dataOffset + entry.start, entry.length);
    }

    BookStatus controlData()
    {
        // The least length, 0x18, covers every field read below, the last being four bytes at
        // 0x14.
        const Entry *entry = resolve(ControlDataName);
        const std::optional<QByteArray> c =
            entry && entry->length >= quint64(MinControlBytes) ? readObject(*entry, MaxControlBytes) : std::nullopt;
        if (!c || !c->mid(4).startsWith("LZXC"))
            return BookStatus::BadControlData;
        const quint32 version = at<quint32>(*c, 8);
        // The library scales version 2's figures in 32 bits; check what it gets.
        const quint32 scale = version == 2 ? WindowUnit : 1;
        // A version 2 window of 2 becomes 0x10000 bytes, while 0x20001 wraps to 0x8000 and is
        // judged by that figure.
        const quint32 resetInterval = at<quint32>(*c, 0xc) * scale;
        m_windowBytes = at<quint32>(*c, 0x10) * scale;
        const quint32 windowsPerReset = at<quint32>(*c, 0x14);
        // A power of two shares no bit with the number below it. Zero passes this test too, but is
        // refused by the smallest window size.
        const bool powerOfTwo = (m_windowBytes & (m_windowBytes - 1)) == 0;
        // The window's bounds come before the remainder, so half a window is never 0 as a divisor.
        if (version < 1 || version > 2 || !powerOfTwo || m_windowBytes < MinWindowBytes
            || m_windowBytes > MaxWindowBytes || resetInterval == 0 || resetInterval % (m_windowBytes / 2) != 0
            || windowsPerReset == 0)
            return BookStatus::BadControlData;
        // The blocks between resets, which the library divides by, in its 32 bits.
        const quint64 resetBlocks = quint64(resetInterval / (m_windowBytes / 2)) * windowsPerReset;
        if (resetBlocks > 0xffffffffu)
            return BookStatus::BadControlData;
        return BookStatus::Readable;
    }

    BookStatus resetTable()
    {
        // The compressed content is only measured, not read: its length is the upper bound for
        // what the reset table claims.
        const Entry *content = resolve(ContentName);
        if (!content || content->section != 0 || m_dataOffset > m_size
            || !within(content->start, content->length, m_size - m_dataOffset))
            return BookStatus::BadContent;
        const Entry *entry = resolve(ResetTableName);
        const std::optional<QByteArray> t = entry && entry->length >= quint64(ResetTableHeaderBytes)
                                                ? readObject(*entry, MaxResetTableBytes)
                                                : std::nullopt;
        if (!t || at<quint32>(*t, 0) != 2)
            return BookStatus::BadResetTable;
        const quint32 blockCount = at<quint32>(*t, 4);
        const quint32 tableOffset = at<quint32>(*t, 0xc);
        m_uncompressedBytes = at<quint64>(*t, 0x10);
        const quint64 compressedBytes = at<quint64>(*t, 0x18);
        m_blockBytes = at<quint64>(*t, 0x20);
        // The decoder puts out a block from its window, so a block fits in one.
        if (m_blockBytes == 0 || m_blockBytes > m_windowBytes || blockCount == 0
            || !within(tableOffset, quint64(blockCount) * 8, quint64(t->size())) || compressedBytes > content->length)
            return BookStatus::BadResetTable;
        // One block start for each block, and perhaps one for the end.
        const quint64 needed = m_uncompressedBytes / m_blockBytes + (m_uncompressedBytes % m_blockBytes != 0);
        if (blockCount < needed || blockCount > needed + 1)
            return BookStatus::BadResetTable;
        quint64 previous = 0;
        // Starts may repeat but not go back, and the distance between two is the compressed size
        // of a block: for blocks of 32768 bytes at most 38912. The order is tested first, so the
        // subtraction cannot wrap. The first start has none before it and is held only to the
        // compressed size.
        for (quint32 i = 0; i < blockCount; ++i) {
            const quint64 blockStart = at<quint64>(*t, qint64(tableOffset) + qint64(i) * 8);
            if (blockStart < previous || blockStart > compressedBytes
                || (i > 0 && blockStart - previous > m_blockBytes + BlockSlack))
                return BookStatus::BadResetTable;
            previous = blockStart;
        }
        // The last start has no next one to be measured against, so the rest of the compressed
        // bytes is held to the same limit.
        if (compressedBytes - previous > m_blockBytes + BlockSlack)
            return BookStatus::BadResetTable;
        return BookStatus::Readable;
    }

    // Every named object lies within its section: the uncompressed one in
    // the file, the compressed one within what the blocks give. There are
    // no others.
    BookStatus objects()
    {
        for (const Chunk &chunk : m_chunks) {
            for (const Entry &entry : chunk.entries) {
                if (entry.length == 0)
                    continue; // the library reads nothing of an empty object
                // A section other than 0 and 1 does not fit. An object at 0x7000 of 0x2000 bytes
                // fails if the blocks give 0x8000, as only 0x1000 are left there. header() has
                // made sure that m_dataOffset is not beyond m_size.
                const bool fits = entry.section == 0
                                      ? within(entry.start, entry.length, m_size - m_dataOffset)
                                      : entry.section == 1 && within(entry.start, entry.length, m_uncompressedBytes);
                if (!fits)
                    return BookStatus::ObjectOutsideSection;
            }
        }
        return BookStatus::Readable;
    }

    QIODevice &m_file;
    const quint64 m_size;
    quint64 m_directoryOffset = 0;
    quint64 m_directoryBytes = 0;
    quint64 m_dataOffset = 0;
    quint32 m_chunkBytes = 0;
    quint32 m_chunkCount = 0;
    qint64 m_root = -1;
    std::vector<Chunk> m_chunks;
    quint32 m_windowBytes = 0;
    quint64 m_blockBytes = 0;
    quint64 m_uncompressedBytes = 0;
};

} // namespace

// A sequential device is refused because the checks need the file's size and seek back and forth;
// the file's position is left wherever the last read ended. objectNames is written only when the
// book is Readable and otherwise keeps what it held.
BookStatus CheckBookLayout(QIODevice &file, QByteArrayList *objectNames)
{
    if (!file.isOpen() || !file.isReadable() || file.isSequential())
        return BookStatus::CannotOpen;
    Layout layout(file);
    const BookStatus status = layout.check();
    if (status == BookStatus::Readable && objectNames)
        *objectNames = layout.names();
    return status;
}
