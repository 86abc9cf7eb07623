/*
 * Opens the name once and puts every check to the resulting descriptor, so the file that passed is
 * the very one QFile reads.
 */
#include "regular_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFileOpen OpenRegularFile(QFile &file, RegularFileChecks checks)
{
    const int flags =
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (checks.testFlag(RegularFileCheck::NoFollow) ? O_NOFOLLOW : 0);
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), flags);
    // With NoFollow, a link as the last part of the name fails the open with ELOOP, and so comes
    // out as Unreadable.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? RegularFileOpen::Missing : RegularFileOpen::Unreadable;
    struct stat info {
    };
    RegularFileOpen status = RegularFileOpen::Opened;
    if (::fstat(fd, &info) != 0)
        status = RegularFileOpen::Unreadable;
    else if (!S_ISREG(info.st_mode))
        status = RegularFileOpen::NotRegular;
    else if (checks.testFlag(RegularFileCheck::OwnedByUser) && info.st_uid != ::geteuid())
        status = RegularFileOpen::Unreadable;
    else if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        status = RegularFileOpen::Unreadable;
    // Only a successful file.open hands the descriptor over; after any failed check it is still
    // open and closed here.
    if (status != RegularFileOpen::Opened)
        ::close(fd);
    return status;
}

QString OpenedFileName(const QFile &file)
{
    return QStringLiteral("/proc/self/fd/%1").arg(file.handle());
}
