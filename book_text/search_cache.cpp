#include "search_cache.h"

#include "regular_file.h"
#include "whole_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

namespace {

// The first bytes of the file, which change with the way it is written.
constexpr char Magic[] = "Velonara search index 2\n";
constexpr qsizetype MagicSize = sizeof Magic - 1;
// A hash of the index, to tell a damaged file: a fast one, for a file of
// tens of megabytes read while the window opens, made piece by piece as the
// pieces are written and read, so that the file is read only once, into
// the index itself.
constexpr size_t DamageSeed = 0x5e4c4;
constexpr qsizetype MaxVersionBytes = 1024;

class Writer
{
public:
    void number(quint64 value) { append(&value, sizeof value); }
    void text(const QString &text)
    {
        number(quint64(text.size()));
        append(text.constData(), size_t(text.size()) * sizeof(QChar));
    }
    template <typename Value> void numbers(const QList<Value> &values)
    {
        number(quint64(values.size()));
        append(values.constData(), size_t(values.size()) * sizeof(Value));
    }
    QByteArray bytes;
    size_t hash = DamageSeed; // of what was written

private:
    void append(const void *data, size_t size)
    {
        bytes.append(static_cast<const char *>(data), qsizetype(size));
        hash = qHash(QByteArrayView(static_cast<const char *>(data), qsizetype(size)), hash);
    }
};

// Takes what a Writer wrote from a device of a known size, checking every
// count against what is left, and hashes it piece by piece as the Writer did.
class Reader
{
public:
    Reader(QIODevice *device, qint64 size) : m_device(device), m_size(size) {}

    bool number(quint64 *value) { return take(value, sizeof *value); }
    bool count(qsizetype *value, qsizetype most)
    {
        quint64 read = 0;
        if (!number(&read) || read > quint64(most))
            return false;
        *value = qsizetype(read);
        return true;
    }
    bool text(QString *text, qsizetype most)
    {
        qsizetype size = 0;
        if (!count(&size, std::min(most, left() / qsizetype(sizeof(QChar)))))
            return false;
        *text = QString(size, Qt::Uninitialized); // filled at once from the bytes
        return take(text->data(), size_t(size) * sizeof(QChar));
    }
    // Values of plain numbers, as the Writer wrote them.
    template <typename Value> bool numbers(QList<Value> *values, qsizetype most)
    {
        qsizetype size = 0;
        if (!count(&size, std::min(most, left() / qsizetype(sizeof(Value)))))
            return false;
        values->resize(size);
        return take(values->data(), size_t(size) * sizeof(Value));
    }
    bool take(void *into, size_t size)
    {
        if (qint64(size) > left())
            return false;
        if (size > 0 && m_device->read(static_cast<char *>(into), qint64(size)) != qint64(size))
            return false;
        m_at += qint64(size);
        m_hash = qHash(QByteArrayView(static_cast<const char *>(into), qsizetype(size)), m_hash);
        return true;
    }
    bool atEnd() const { return m_at == m_size; }
    // Of what was taken since the hash was last restarted.
    size_t hash() const { return m_hash; }
    void restartHash() { m_hash = DamageSeed; }

private:
    qsizetype left() const { return qsizetype(m_size - m_at); }

    QIODevice *m_device;
    qint64 m_size;
    qint64 m_at = 0;
    size_t m_hash = DamageSeed;
};

bool ascending(const QList<quint32> &values, qsizetype from, qsizetype count, qsizetype below)
{
    const quint32 *value = values.constData();
    for (qsizetype i = from; i < from + count; ++i) {
        if (value[i] >= below || (i > from && value[i] <= value[i - 1]))
            return false;
    }
    return true;
}

} // namespace

// The index as the cache file holds it: written, and read back with every
// count checked.
class SearchCacheFormat
{
public:
    static std::optional<SearchIndex> read(Reader &in);
    static void write(Writer &out, const SearchIndex &index);
};

QByteArray SearchIndexBytes(const SearchIndex &index)
{
    Writer out;
    SearchCacheFormat::write(out, index);
    return out.bytes;
}

void SearchCacheFormat::write(Writer &out, const SearchIndex &index)
{
    for (const qsizetype pages : index.m_leftOut)
        out.number(quint64(pages));
    out.number(index.m_full ? 1 : 0);
    out.number(quint64(index.m_stems.size()));
    for (const QString &stem : index.m_stems)
        out.text(stem);
    out.number(quint64(index.m_pages.size()));
    for (const SearchIndex::Page &page : index.m_pages) {
        out.text(page.path);
        out.text(page.title);
        out.text(page.body);
        out.number(quint64(page.words));
        out.number(quint64(page.titleWords));
    }
    out.numbers(index.m_wordStems);
    out.numbers(index.m_wordAt);
    out.numbers(index.m_titleStems);
    for (const QList<SearchIndex::Posting> &postings : index.m_postings)
        out.numbers(postings);
}

std::optional<SearchIndex> SearchIndexOfBytes(QByteArrayView bytes)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer device(&data);
    if (!device.open(QIODevice::ReadOnly))
        return std::nullopt;
    Reader in(&device, bytes.size());
    return SearchCacheFormat::read(in);
}

std::optional<SearchIndex> SearchCacheFormat::read(Reader &in)
{
    SearchIndex index;
    for (qsizetype &pages : index.m_leftOut) {
        if (!in.count(&pages, std::numeric_limits<int>::max()))
            return std::nullopt;
    }
    qsizetype full = 0;
    qsizetype stems = 0;
    if (!in.count(&full, 1) || !in.count(&stems, SearchIndex::MaxCharacters))
        return std::nullopt;
    index.m_full = full == 1;
    for (qsizetype i = 0; i < stems; ++i) {
        QString stem;
        if (!in.text(&stem, SearchIndex::MaxCharacters) || stem.isEmpty())
            return std::nullopt;
        index.m_stemIds.emplace(stem, quint32(i));
        if (index.m_stemIds.size() != i + 1)
            return std::nullopt; // each stem once
        index.m_stems.append(std::move(stem));
    }
    index.m_postings.resize(stems);
    qsizetype pages = 0;
    if (!in.count(&pages, SearchIndex::MaxCharacters))
        return std::nullopt;
    qsizetype words = 0;
    qsizetype titleWords = 0;
    for (qsizetype i = 0; i < pages; ++i) {
        SearchIndex::Page page;
        const qsizetype room = SearchIndex::MaxCharacters - index.m_characters;
        if (!in.text(&page.path, room) || !in.text(&page.title, room - page.path.size())
            || !in.text(&page.body, room - page.path.size() - page.title.size())
            || !in.count(&page.words, SearchIndex::MaxCharacters)
            || !in.count(&page.titleWords, SearchIndex::MaxCharacters))
            return std::nullopt;
        index.m_characters += page.path.size() + page.title.size() + page.body.size();
        page.firstWord = words;
        page.firstTitleWord = titleWords;
        words += page.words;
        titleWords += page.titleWords;
        index.m_pages.append(std::move(page));
    }
    if (!in.numbers(&index.m_wordStems, words) || !in.numbers(&index.m_wordAt, words)
        || !in.numbers(&index.m_titleStems, titleWords) || index.m_wordStems.size() != words
        || index.m_wordAt.size() != words || index.m_titleStems.size() != titleWords)
        return std::nullopt;
    const auto knownStems = [stems](const QList<quint32> &ids) {
        return std::all_of(ids.cbegin(), ids.cend(), [stems](quint32 id) { return id < quint64(stems); });
    };
    if (!knownStems(index.m_wordStems) || !knownStems(index.m_titleStems))
        return std::nullopt;
    for (const SearchIndex::Page &page : std::as_const(index.m_pages)) {
        if (!ascending(index.m_wordAt, page.firstWord, page.words, page.body.size()))
            return std::nullopt;
    }
    // Each stem's pages, in order, each once, found there no more often than the page has words.
    for (QList<SearchIndex::Posting> &postings : index.m_postings) {
        if (!in.numbers(&postings, pages))
            return std::nullopt;
        const SearchIndex::Posting *posting = postings.constData();
        for (qsizetype i = 0; i < postings.size(); ++i) {
            if (posting[i].page >= quint64(pages) || posting[i].count == 0
                || posting[i].count > quint64(index.m_pages.at(posting[i].page).words)
                || (i > 0 && posting[i].page <= posting[i - 1].page))
                return std::nullopt;
        }
    }
    if (!in.atEnd())
        return std::nullopt;
    return index;
}

QString SearchCacheFile(const QString &folder, const QString &bookFile)
{
    const QByteArray name = QCryptographicHash::hash(bookFile.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".index"));
}

namespace {

// The kept index, if it is of the version wanted (any, when none is), read
// only from a regular file of this user's that is not a link, and within
// the largest index.
std::optional<CachedIndex> readCachedIndex(const QString &path, const QByteArray *wanted)
{
    QFile file(path);
    if (OpenRegularFile(file, RegularFileCheck::NoFollow | RegularFileCheck::OwnedByUser) != RegularFileOpen::Opened)
        return std::nullopt;
    const qint64 size = file.size();
    if (size > MaxSearchCacheBytes)
        return std::nullopt;
    Reader in(&file, size);
    char magic[MagicSize];
    CachedIndex kept;
    quint64 hash = 0;
    if (!in.take(magic, MagicSize) || QByteArrayView(magic, MagicSize) != QByteArrayView(Magic, MagicSize)
        || !in.text(&kept.versionHex, MaxVersionBytes) || (wanted && !kept.isOf(*wanted)) || !in.number(&hash))
        return std::nullopt;
    in.restartHash();
    std::optional<SearchIndex> index = SearchCacheFormat::read(in);
    // A byte more than it said it had tells of a file still growing.
    if (!index || in.hash() != hash || !file.read(1).isEmpty())
        return std::nullopt;
    kept.index = std::move(*index);
    return kept;
}

} // namespace

std::optional<CachedIndex> ReadCachedIndex(const QString &file)
{
    return readCachedIndex(file, nullptr);
}

std::optional<SearchIndex> ReadCachedIndex(const QString &file, const QByteArray &version)
{
    std::optional<CachedIndex> kept = readCachedIndex(file, &version);
    return kept ? std::optional<SearchIndex>(std::move(kept->index)) : std::nullopt;
}

bool WriteCachedIndex(const QString &file, const QByteArray &version, const SearchIndex &index)
{
    const QFileInfo place(file);
    if (!index.lasting() || version.isEmpty() || version.toHex().size() > MaxVersionBytes || place.isSymLink())
        return false;
    if (!MakeFolderPath(place.path(), nullptr) || QFileInfo(place.path()).isSymLink())
        return false;
    Writer payload;
    SearchCacheFormat::write(payload, index);
    Writer header;
    header.text(QString::fromLatin1(version.toHex()));
    header.number(quint64(payload.hash));
    const QByteArray bytes = QByteArray(Magic, MagicSize) + header.bytes + payload.bytes;
    if (bytes.size() > MaxSearchCacheBytes)
        return false;
    return WriteWholeFile(file, bytes, nullptr);
}
