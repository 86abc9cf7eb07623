// The check of a reference page against the window's limits, over any
// bytes read as the window would decode them: no crash, no hang, and a page
// of more bytes than allowed never fits.
#include "page_limits.h"

#include <QString>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &page : {QString::fromUtf8(bytes), QString::fromLatin1(bytes)}) {
        if (FitOfPage(bytes.size(), page) == PageFit::TooLarge)
            std::abort(); // the fuzzer's inputs are far smaller than a page may be
        if (FitOfPage(PageLimits::MaxPageBytes + 1, page) != PageFit::TooLarge)
            std::abort();
    }
    return 0;
}
