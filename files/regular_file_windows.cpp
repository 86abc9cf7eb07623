#include "regular_file.h"

#include <QDir>
#include <QFile>

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <utility>
#include <windows.h>

namespace {

class Handle
{
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle()
    {
        if (valid())
            CloseHandle(m_handle);
    }
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    // Hands it over, for whoever closes it from now on.
    HANDLE release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }

private:
    HANDLE m_handle;
};

// Shared for reading only: nobody may write, rename or delete the file
// while the program reads it, and another reader may open it too. A folder
// opens as well, to be told apart from a file that cannot be read.
HANDLE openForReading(const QString &nativePath, DWORD flags)
{
    return CreateFileW(reinterpret_cast<const wchar_t *>(nativePath.utf16()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

RegularFileOpen whyNotOpened(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? RegularFileOpen::Missing
                                                                          : RegularFileOpen::Unreadable;
}

// A symbolic link or a junction: a reparse point that names another file.
bool leadsElsewhere(HANDLE file)
{
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return !GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag)
           || ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(tag.ReparseTag));
}

bool isReparsePoint(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    return !GetFileInformationByHandle(file, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool isRegular(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info)
           && !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

// The account's own SID and the owner it gives its new files (for an
// administrator the Administrators group).
bool ownedByUser(HANDLE file)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor)
        != ERROR_SUCCESS)
        return false;
    bool own = false;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        alignas(TOKEN_USER) char user[SECURITY_MAX_SID_SIZE + sizeof(TOKEN_USER)];
        alignas(TOKEN_OWNER) char defaultOwner[SECURITY_MAX_SID_SIZE + sizeof(TOKEN_OWNER)];
        DWORD size = 0;
        own = (GetTokenInformation(token, TokenUser, user, sizeof user, &size)
               && EqualSid(owner, reinterpret_cast<TOKEN_USER *>(user)->User.Sid))
              || (GetTokenInformation(token, TokenOwner, defaultOwner, sizeof defaultOwner, &size)
                  && EqualSid(owner, reinterpret_cast<TOKEN_OWNER *>(defaultOwner)->Owner));
        CloseHandle(token);
    }
    LocalFree(descriptor);
    return own;
}

// Devices and pipes by their own names (\\.\COM1, \\.\pipe\name) are not
// even opened: opening one may already do something.
bool namesDevice(const QString &nativePath)
{
    return nativePath.startsWith(QLatin1String("\\\\.\\"));
}

} // namespace

RegularFileOpen OpenRegularFile(QFile &file, RegularFileChecks checks)
{
    const QString path = QDir::toNativeSeparators(file.fileName());
    if (namesDevice(path))
        return RegularFileOpen::NotRegular;
    Handle asNamed(openForReading(path, FILE_FLAG_OPEN_REPARSE_POINT));
    if (!asNamed.valid())
        return whyNotOpened(GetLastError());
    const bool reparsePoint = isReparsePoint(asNamed.get());
    if (reparsePoint && checks.testFlag(RegularFileCheck::NoFollow) && leadsElsewhere(asNamed.get()))
        return RegularFileOpen::Unreadable;
    // A link is followed, and a file a driver keeps (one in the cloud) is
    // opened through the driver.
    Handle opened(reparsePoint ? openForReading(path, 0) : asNamed.release());
    if (!opened.valid())
        return whyNotOpened(GetLastError());
    if (!isRegular(opened.get()))
        return RegularFileOpen::NotRegular;
    if (checks.testFlag(RegularFileCheck::OwnedByUser) && !ownedByUser(opened.get()))
        return RegularFileOpen::Unreadable;
    const int fd = _open_osfhandle(intptr_t(opened.get()), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        return RegularFileOpen::Unreadable;
    opened.release(); // the descriptor's now
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return RegularFileOpen::Unreadable;
    }
    return RegularFileOpen::Opened;
}

// The path the open handle leads to, as \\?\C:\...: no other file can
// take that name while the handle is open.
QString OpenedFileName(const QFile &file)
{
    const HANDLE handle = HANDLE(_get_osfhandle(file.handle()));
    constexpr DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD size = GetFinalPathNameByHandleW(handle, nullptr, 0, flags); // with the closing null
    std::wstring path(size, L'\0');
    const DWORD length = size ? GetFinalPathNameByHandleW(handle, path.data(), size, flags) : 0;
    return length > 0 && length < size ? QString::fromWCharArray(path.data(), int(length)) : QString();
}
