#include "user_settings.h"

#include <QDir>

#include <shlobj.h>

namespace {

// The user's folder of the program is named as the program is on Windows.
constexpr char UserFolderName[] = "Velonara";

// A folder Windows keeps for the user; empty when it has none.
QString knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)))
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return QDir::isAbsolutePath(folder) ? QDir::cleanPath(folder) : QString();
}

QString programFolderIn(const QString &folder)
{
    return folder.isEmpty() ? QString() : folder + u'/' + QLatin1String(UserFolderName) + u'/';
}

} // namespace

QString UserConfigFolder()
{
    return programFolderIn(UserConfigHome());
}

QString UserSettingsPath()
{
    const QString folder = UserConfigFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1String(UserSettingsFileName);
}

// Roaming: it follows the user to each computer of their domain.
QString UserConfigHome()
{
    return knownFolder(FOLDERID_RoamingAppData);
}

// Local: what can be made again stays on this computer.
QString UserCacheFolder()
{
    return programFolderIn(knownFolder(FOLDERID_LocalAppData));
}
