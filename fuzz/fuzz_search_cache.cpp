// A search index as the cache file holds it, from bytes of any kind: what
// is taken is an index every search can use.
#include "search_cache.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<SearchIndex> index =
        SearchIndexOfBytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!index)
        return 0;
    for (const char16_t *query : {u"цена", u"\"пожарная сигнализация\"", u"a b c", u"1"}) {
        for (const SearchIndex::Result &result : index->find(query)) {
            const SearchIndex::Passage &passage = result.passage;
            if (passage.hitAt < 0 || passage.hitLength < 0 || passage.hitAt + passage.hitLength > passage.text.size())
                std::abort();
        }
    }
    if (SearchIndexBytes(*index) != QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)))
        std::abort(); // what is taken is written back the same
    return 0;
}
