/*
 * Reads a compiled help file through chmlib and works out its title, first page, contents and
 * index. open loads the "/#SYSTEM" records before handing the book out, since those answers and
 * the fallback charset depend on them. Single objects are looked up by chmlib, while m_objectNames
 * serves the scans for pages and sitemaps. Object bytes are loaded through read, which applies the
 * size limit.
 */
#include "chm_book.h"

#include "chm_sitemap.h"

#include <algorithm>
#include <chm_lib.h>

namespace {

// A larger "/#SYSTEM" is treated like a missing one: the book opens without its records.
constexpr qint64 MaxSystemBytes = 64 * 1024;

QString objectPathOf(const QByteArray &name)
{
    const QString path = QString::fromLatin1(name).trimmed();
    return path.startsWith(u'/') ? path : u'/' + path;
}

} // namespace

std::unique_ptr<ChmBook> ChmBook::open(const QString &path, const QByteArrayList &objectNames)
{
    // UTF-8: the file system's names on Linux, and on Windows what our
    // build of chmlib takes, to reach a name outside the system's code page.
    chmFile *file = chm_open(path.toUtf8().constData());
    if (!file)
        return nullptr;
    // From here the book owns the handle and its destructor closes it.
    std::unique_ptr<ChmBook> book(new ChmBook(file, objectNames));
    if (const std::optional<QByteArray> system = book->read(QStringLiteral("/#SYSTEM"), MaxSystemBytes))
        book->m_system = ParseSystemRecords(*system);
    return book;
}

// Takes over file, which must not be null.
ChmBook::ChmBook(chmFile *file, const QByteArrayList &objectNames) : m_file(file), m_objectNames(objectNames)
{
}

ChmBook::~ChmBook()
{
    chm_close(m_file);
}

bool ChmBook::resolve(const QString &objectPath, chmUnitInfo *unit) const
{
    const QByteArray name = objectPath.toUtf8();
    // The limit counts UTF-8 bytes, not characters: a Cyrillic letter takes two.
    return name.size() <= CHM_MAX_PATHLEN && chm_resolve_object(m_file, name.constData(), unit) == CHM_RESOLVE_SUCCESS;
}

std::optional<QByteArray> ChmBook::read(const QString &objectPath, qint64 maxBytes) const
{
    chmUnitInfo unit{};
    // The length is the book's own claim, so it is compared before anything is allocated, and
    // unsigned, so that a huge one cannot pass as negative. maxBytes must not be negative: the
    // cast would make it a huge limit.
    if (!resolve(objectPath, &unit) || unit.length > LONGUINT64(maxBytes))
        return std::nullopt;
    QByteArray data(qsizetype(unit.length), Qt::Uninitialized);
    const LONGINT64 got =
        chm_retrieve_object(m_file, &unit, reinterpret_cast<unsigned char *>(data.data()), 0, LONGINT64(unit.length));
    if (got < 0)
        return std::nullopt;
    // Fewer bytes than promised give a shorter object, not a failure; the cut drops the tail that
    // was never filled.
    data.truncate(qsizetype(std::min<LONGINT64>(got, data.size())));
    return data;
}

bool ChmBook::contains(const QString &objectPath) const
{
    chmUnitInfo unit{};
    return resolve(objectPath, &unit);
}

QString ChmBook::title() const
{
    return DecodeText(m_system.title, fallbackCharset()).trimmed();
}

QString ChmBook::defaultTopic() const
{
    if (!m_system.defaultTopic.isEmpty()) {
        const QString named = objectPathOf(m_system.defaultTopic);
        // The anchor is cut off for the lookup only: for "/a.htm#part" the book must hold
        // "/a.htm", and the whole name is returned.
        if (contains(named.section(u'#', 0, 0)))
            return named;
    }
    const QString listed = firstContentsPage();
    if (!listed.isEmpty())
        return listed;
    for (const char *usual : {"/index.htm", "/index.html"}) {
        if (contains(QLatin1String(usual)))
            return QLatin1String(usual);
    }
    return {};
}

std::optional<QByteArray> ChmBook::contents() const
{
    return sitemap(m_system.contentsFile, QLatin1StringView(".hhc"));
}

std::optional<QByteArray> ChmBook::index() const
{
    return sitemap(m_system.indexFile, QLatin1StringView(".hhk"));
}

std::optional<QByteArray> ChmBook::sitemap(const QByteArray &named, QLatin1StringView suffix) const
{
    // A named file that cannot be read gives nothing; the search by suffix is only for books that
    // name none.
    if (!named.isEmpty())
        return read(objectPathOf(named));
    for (const QByteArray &name : m_objectNames) {
        const QString path = QString::fromUtf8(name);
        // The last slash at 0 means the top of the book: "/toc.hhc" matches, "/sub/toc.hhc" does
        // not. The first match is final, even when reading it fails.
        if (path.endsWith(suffix, Qt::CaseInsensitive) && path.lastIndexOf(u'/') == 0)
            return read(path);
    }
    return std::nullopt;
}

bool ChmBook::isPage(const QString &objectPath)
{
    // "/#..." and "/$..." are the book's own records, "::..." its storage.
    if (!objectPath.startsWith(u'/') || objectPath.startsWith(QLatin1String("/#"))
        || objectPath.startsWith(QLatin1String("/$")))
        return false;
    return objectPath.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)
           || objectPath.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

QStringList ChmBook::pages() const
{
    QStringList pages;
    for (const QByteArray &name : m_objectNames) {
        // pageCount has no such stop, so the Pages answer can tell of more pages than it lists.
        if (pages.size() == BookProtocol::MaxListedPages)
            break;
        const QString path = QString::fromUtf8(name);
        if (isPage(path))
            pages << path;
    }
    return pages;
}

int ChmBook::pageCount() const
{
    return int(std::count_if(m_objectNames.begin(), m_objectNames.end(),
                             [](const QByteArray &name) { return isPage(QString::fromUtf8(name)); }));
}

QString ChmBook::firstContentsPage() const
{
    // Goes through contents(), so a contents file found only by its suffix serves here too.
    const std::optional<QByteArray> contents = this->contents();
    return contents ? FirstContentsPage(ParseSitemap(*contents, fallbackCharset())) : QString();
}
