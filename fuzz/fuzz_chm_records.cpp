// The readers of a help file's records, over any bytes: no crash, and what
// they return lies within what they were given.
#include "chm_records.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ChmSystemInfo info = ParseSystemRecords(bytes);
    for (const QByteArray &text : {info.contentsFile, info.defaultTopic, info.title}) {
        if (text.size() > bytes.size() || text.contains('\0'))
            std::abort();
    }
    if (FirstContentsPage(bytes).size() > bytes.size())
        std::abort();
    if (DeclaredCharset(bytes).size() > bytes.size())
        std::abort();
    DecodeText(bytes, CharsetForLcid(info.lcid));
    return 0;
}
