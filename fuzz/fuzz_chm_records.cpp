// The readers of a help file's records, over any bytes: no crash, what they
// return lies within what they were given, and the first page the contents
// give is a page of the book.
#include "chm_records.h"
#include "chm_sitemap.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ChmSystemInfo info = ParseSystemRecords(bytes);
    for (const QByteArray &text : {info.contentsFile, info.defaultTopic, info.title}) {
        if (text.size() > bytes.size() || text.contains('\0'))
            std::abort();
    }
    // The first page is a page of the book, or none.
    const QString first = FirstContentsPage(ParseSitemap(bytes, CharsetForLcid(info.lcid)));
    if (!first.isEmpty() && (!first.startsWith(u'/') || first.contains(u'\\')))
        std::abort();
    if (DeclaredCharset(bytes).size() > bytes.size())
        std::abort();
    DecodeText(bytes, CharsetForLcid(info.lcid));
    return 0;
}
