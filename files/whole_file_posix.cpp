#include "whole_file.h"

#include "unfinished_save.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes it now, for the error only a close reports (a network disk's).
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int m_fd;
};

// Proof that the program made an entry: it has the name the program gives
// its unfinished saves, is a plain file (not a link, folder or pipe),
// belongs to this user, and has not been written for a minute. Any other
// name may be the user's own ("K_inf.txt.backup"), so it is never removed.
bool isOwnOldLeftover(int folder, const char *name, time_t now)
{
    if (!IsUnfinishedSaveName(QFile::decodeName(name)))
        return false;
    struct stat info {
    };
    return ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
           && info.st_uid == ::geteuid() && info.st_mtime < now - UnfinishedSaveMinimumAgeSeconds;
}

// A folder the user may write but not list keeps its leftovers.
void removeOwnOldLeftovers(int folder)
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    DIR *entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    const time_t now = std::time(nullptr);
    while (const dirent *entry = ::readdir(entries)) {
        if (isOwnOldLeftover(folder, entry->d_name, now))
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

// A new file of the program's own in folder, under a name no other file
// has, with the permissions any new file gets under the user's umask.
int createUnfinishedSave(int folder, QByteArray *name)
{
    for (int attempt = 0; attempt < MaxUnfinishedNameAttempts; ++attempt) {
        *name = UnfinishedSaveName().toLatin1();
        const int fd = ::openat(folder, name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1; // errno is EEXIST
}

// 0, or the errno of the write that failed. A write may take only part of
// the bytes (a disk that fills up midway); the next one then says why.
int writeAll(int fd, const QByteArray &bytes)
{
    const char *next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        next += written;
        left -= written;
    }
    return 0;
}

// 0, or the errno of what failed.
int fillAndSync(Descriptor &file, const struct stat *old, const QByteArray &bytes)
{
    // Best effort: a disk without Unix permissions (a FAT stick) refuses it,
    // and the file is saved all the same.
    if (old)
        (void)::fchmod(file.get(), old->st_mode & 0777);
    if (const int error = writeAll(file.get(), bytes))
        return error;
    // EINVAL: a file system that cannot sync; the data is written all the same.
    if (::fsync(file.get()) != 0 && errno != EINVAL)
        return errno;
    return file.close();
}

} // namespace

int ReplaceWholeFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target = FileSavedTo(path);
    // Every step names its file relative to this one folder, so a folder
    // replaced by a link midway cannot turn the save or the clean-up elsewhere.
    const Descriptor folder(
        ::open(QFile::encodeName(target.absolutePath()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return errno;
    removeOwnOldLeftovers(folder.get());

    const QByteArray name = QFile::encodeName(target.fileName());
    struct stat old {
    };
    const bool exists = ::fstatat(folder.get(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return EISDIR;

    QByteArray unfinished;
    Descriptor file(createUnfinishedSave(folder.get(), &unfinished));
    if (!file.valid())
        return errno;
    int error = fillAndSync(file, exists && S_ISREG(old.st_mode) ? &old : nullptr, bytes);
    if (!error && ::renameat(folder.get(), unfinished.constData(), folder.get(), name.constData()) != 0)
        error = errno;
    if (error)
        ::unlinkat(folder.get(), unfinished.constData(), 0);
    return error;
}

int MakeFolders(const QString &folderName)
{
    // Each '/' of the absolute, clean name ends a folder on the way.
    const QByteArray folder = QFile::encodeName(folderName);
    qsizetype end = 0;
    do {
        end = folder.indexOf('/', end + 1);
        if (::mkdir(folder.left(end == -1 ? folder.size() : end).constData(), S_IRWXU) != 0 && errno != EEXIST)
            return errno;
    } while (end != -1);
    struct stat info {
    };
    if (::stat(folder.constData(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : EEXIST;
}
