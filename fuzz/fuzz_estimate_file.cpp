// The смета file's reader: whatever the bytes, it returns a job or a
// notice and never both; a job it accepts is written back within the size
// limit, reads back as the same job, and is written again as the same bytes.
#include "estimate_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    if (size > size_t(MaxEstimateFileBytes))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const EstimateFileRead read = ParseEstimateFile(bytes, QStringLiteral("fuzz.smeta"), russian);
    if (bool(read.job) == !read.notice.isEmpty())
        std::abort();
    if (!read.job)
        return 0;
    const std::optional<QByteArray> written = EstimateFileBytes(*read.job, russian);
    if (!written || written->size() > MaxEstimateFileBytes)
        std::abort();
    const EstimateFileRead again = ParseEstimateFile(*written, QStringLiteral("fuzz.smeta"), russian);
    if (!again.job || *again.job != *read.job || EstimateFileBytes(*again.job, russian) != written)
        std::abort();
    return 0;
}
