#pragma once

#include "search_index.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// A book's search index kept in the user's cache folder, so that a book
// opened before is searched at once: one file a book, named by its path and
// holding what tells the version of the book it was made of. The file is
// read as any other the program did not make just now: a damaged one, one
// of another book or version, a link or one larger than any index is not
// used, and the index is built again in its place.

// The cache's own folder in the user's cache folder of the program.
inline constexpr char SearchCacheFolderName[] = "search";

// The bytes of the largest index: its text in UTF-16, and for each of its
// words (at most one a character) a stem and a place of 4 bytes each.
inline constexpr qsizetype MaxSearchCacheBytes = SearchIndex::MaxCharacters * 10 + 1024 * 1024;

// The index as a file holds it, and back; nothing for bytes that are not one.
QByteArray SearchIndexBytes(const SearchIndex &index);
std::optional<SearchIndex> SearchIndexOfBytes(QByteArrayView bytes);

// The file that keeps the book's index in folder.
QString SearchCacheFile(const QString &folder, const QString &bookFile);

// An index as the cache file keeps it, with what tells the version of the
// book it was made of.
struct CachedIndex {
    SearchIndex index;
    QString versionHex;
    // Whether it was made of this version of the book; never of one unknown.
    bool isOf(const QByteArray &version) const
    {
        return !version.isEmpty() && versionHex == QLatin1String(version.toHex());
    }
};

// The index kept in the file, whatever version of the book it was made of,
// so that it can be read before the version is known; nothing when there
// is none to be used.
std::optional<CachedIndex> ReadCachedIndex(const QString &file);
// The index kept for this version of the book; nothing when there is none
// to be used.
std::optional<SearchIndex> ReadCachedIndex(const QString &file, const QByteArray &version);
// Keeps the index (one that is lasting) for the version of the book, in
// place of what the file held; false when it cannot.
bool WriteCachedIndex(const QString &file, const QByteArray &version, const SearchIndex &index);
