#pragma once

#include "book_protocol.h"
#include "chm_records.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct chmFile;
struct chmUnitInfo;

// An open compiled help file, read through chmlib. Everything read from it
// is bounded: no object larger than MaxObjectBytes is loaded. Only the reader
// program opens one, and only after CheckBookLayout accepted the file.
class ChmBook
{
public:
    static constexpr qint64 MaxObjectBytes = 16 * 1024 * 1024;

    // Nothing when the file cannot be read or is not a compiled help file.
    // objectNames: what its directory holds, as the layout check found it.
    static std::unique_ptr<ChmBook> open(const QString &path, const QByteArrayList &objectNames);
    ~ChmBook();
    ChmBook(const ChmBook &) = delete;
    ChmBook &operator=(const ChmBook &) = delete;

    // An object by its path inside the book ("/index.htm"); nothing when it
    // is missing or too large.
    std::optional<QByteArray> read(const QString &objectPath, qint64 maxBytes = MaxObjectBytes) const;

    // The book's own title, empty when it has none.
    QString title() const;
    // The page to show first, "/...": the one the book names, else the one the
    // contents pane opens first, else one of the usual ones; empty when none.
    QString defaultTopic() const;
    // The contents (.hhc) file as stored; nothing when the book names none
    // or it cannot be read.
    std::optional<QByteArray> contents() const;
    // The index (.hhk) file as stored, likewise.
    std::optional<QByteArray> index() const;
    // The book's pages (.htm, .html), "/..." in the directory's order, at
    // most BookProtocol::MaxListedPages of them.
    QStringList pages() const;
    // How many pages the book has, listed or not.
    int pageCount() const;
    // The charset of pages that declare none: the code page of the book's language.
    QByteArray fallbackCharset() const { return CharsetForLcid(m_system.lcid); }

private:
    ChmBook(chmFile *file, const QByteArrayList &objectNames);
    bool resolve(const QString &objectPath, chmUnitInfo *unit) const;
    bool contains(const QString &objectPath) const;
    static bool isPage(const QString &objectPath);
    QString firstContentsPage() const;
    // The file a record names, else the first one at the top of the book
    // whose name ends in suffix.
    std::optional<QByteArray> sitemap(const QByteArray &named, QLatin1StringView suffix) const;

    chmFile *m_file;
    const QByteArrayList m_objectNames;
    ChmSystemInfo m_system;
};
