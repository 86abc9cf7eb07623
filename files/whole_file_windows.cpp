#include "whole_file.h"

#include "unfinished_save.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cerrno>

#include <windows.h>

namespace {

// The most bytes one WriteFile call takes here; a longer file takes more.
constexpr qint64 WriteChunkBytes = 1 << 20;

const wchar_t *wide(const QString &nativePath)
{
    return reinterpret_cast<const wchar_t *>(nativePath.utf16());
}

// WriteFailureReason tells C library errors: the one closest to each of
// the system's.
int errnoFor(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return EBUSY;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    default:
        return EIO;
    }
}

int lastError()
{
    return errnoFor(GetLastError());
}

// Proof that the program made a file, as far as Windows can tell it: the
// name it gives its unfinished saves, a plain file (not a link or a
// folder), not written for a minute. Removing it needs the right to.
void removeOwnOldLeftovers(const QString &folder)
{
    const QDateTime oldest = QDateTime::currentDateTimeUtc().addSecs(-UnfinishedSaveMinimumAgeSeconds);
    const QDir entries(folder, QLatin1String(UnfinishedSavePrefix) + u'*', QDir::NoSort,
                       QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries.entryInfoList()) {
        if (IsUnfinishedSaveName(entry.fileName()) && entry.lastModified().toUTC() < oldest)
            DeleteFileW(wide(QDir::toNativeSeparators(entry.absoluteFilePath())));
    }
}

// A new file of the program's own in folder, under a name no other file has.
HANDLE createUnfinishedSave(const QString &folder, QString *nativePath)
{
    for (int attempt = 0; attempt < MaxUnfinishedNameAttempts; ++attempt) {
        *nativePath = QDir::toNativeSeparators(folder + u'/' + UnfinishedSaveName());
        const HANDLE file =
            CreateFileW(wide(*nativePath), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE; // the last error is ERROR_FILE_EXISTS
}

// 0, or the errno of what failed; the file is closed either way.
int fillAndClose(HANDLE file, const QByteArray &bytes)
{
    int error = 0;
    for (qint64 written = 0; written < bytes.size() && !error;) {
        const DWORD chunk = DWORD(std::min(bytes.size() - written, WriteChunkBytes));
        DWORD done = 0;
        if (!WriteFile(file, bytes.constData() + written, chunk, &done, nullptr))
            error = lastError();
        else if (done == 0)
            error = EIO;
        written += done;
    }
    // ERROR_INVALID_FUNCTION: a disk that cannot flush; the data is written all the same.
    if (!error && !FlushFileBuffers(file) && GetLastError() != ERROR_INVALID_FUNCTION)
        error = lastError();
    if (!CloseHandle(file) && !error)
        error = lastError();
    return error;
}

// The old file, if any, keeps its attributes and permissions.
int putInPlace(const QString &unfinished, const QString &target, bool replacing)
{
    if (replacing
        && ReplaceFileW(wide(target), wide(unfinished), nullptr,
                        REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr))
        return 0;
    // A new file, or a disk that cannot replace one (a network share's).
    if (MoveFileExW(wide(unfinished), wide(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return lastError();
}

// Where the folders to make begin: past C:/ or past //server/share/.
qsizetype rootLength(const QString &folder)
{
    if (!folder.startsWith(u"//"))
        return folder.indexOf(u'/') + 1;
    const qsizetype share = folder.indexOf(u'/', 2);
    const qsizetype end = share < 0 ? -1 : folder.indexOf(u'/', share + 1);
    return end < 0 ? folder.size() : end + 1;
}

// Each '/' past the root of the absolute, clean name ends a folder on its way.
int makeFolderPath(const QString &folder)
{
    for (qsizetype end = rootLength(folder); end <= folder.size(); ++end) {
        if (end < folder.size() && folder.at(end) != u'/')
            continue;
        if (!CreateDirectoryW(wide(QDir::toNativeSeparators(folder.left(end))), nullptr)
            && GetLastError() != ERROR_ALREADY_EXISTS)
            return lastError();
    }
    const DWORD attributes = GetFileAttributesW(wide(QDir::toNativeSeparators(folder)));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return lastError();
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? 0 : EEXIST;
}

} // namespace

int ReplaceWholeFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target = FileSavedTo(path);
    removeOwnOldLeftovers(target.absolutePath());
    const QString nativeTarget = QDir::toNativeSeparators(target.absoluteFilePath());
    const DWORD attributes = GetFileAttributesW(wide(nativeTarget));
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return EISDIR;

    QString unfinished;
    const HANDLE file = createUnfinishedSave(target.absolutePath(), &unfinished);
    if (file == INVALID_HANDLE_VALUE)
        return lastError();
    int error = fillAndClose(file, bytes);
    if (!error)
        error = putInPlace(unfinished, nativeTarget, exists);
    if (error)
        DeleteFileW(wide(unfinished));
    return error;
}

int MakeFolders(const QString &folder)
{
    return folder.size() <= rootLength(folder) ? 0 : makeFolderPath(folder);
}
