#include "zip_package.h"

#include <zip.h>

#include <memory>

namespace {

struct SourceFree {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

struct ArchiveDiscard {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

bool add(zip_t *archive, const PackageEntry &entry, time_t modified)
{
    // libzip reads the bytes only when the archive is closed; they outlive it in entries.
    zip_source_t *data = zip_source_buffer(archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
    if (!data)
        return false;
    const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(data);
        return false;
    }
    const zip_uint64_t at = zip_uint64_t(index);
    return zip_set_file_compression(archive, at, entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) == 0
           && zip_file_set_mtime(archive, at, modified, 0) == 0;
}

// A zip file's date is from 1980 to 2107; one outside is its first day.
QDateTime zipDate(const QDateTime &date)
{
    const bool held = date.isValid() && date.date().year() >= 1980 && date.date().year() <= 2107;
    return held ? date : QDateTime(QDate(1980, 1, 1), QTime(0, 0));
}

// What the archive wrote into its buffer.
std::optional<QByteArray> bytesOf(zip_source_t *buffer)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) || zip_source_open(buffer) != 0)
        return std::nullopt;
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    if (read < 0 || zip_uint64_t(read) != stat.size)
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QByteArray> ZipPackage(const QList<PackageEntry> &entries, const QDateTime &modified)
{
    zip_error_t error;
    zip_error_init(&error);
    const Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!buffer)
        return std::nullopt;
    zip_error_init(&error);
    Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    zip_error_fini(&error);
    if (!archive)
        return std::nullopt;
    zip_source_keep(buffer.get()); // the archive frees its source; ours is read after it is closed
    const time_t time = time_t(zipDate(modified).toSecsSinceEpoch());
    for (const PackageEntry &entry : entries) {
        if (!add(archive.get(), entry, time))
            return std::nullopt;
    }
    if (zip_close(archive.get()) != 0)
        return std::nullopt;
    archive.release(); // closed, and so freed
    return bytesOf(buffer.get());
}
