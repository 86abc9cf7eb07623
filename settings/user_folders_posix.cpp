#include "user_settings.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace {

// The user's folder of the program is named as the program and its other
// folders are (/usr/lib/velonara, /etc/velonara, ~/.local/share/velonara).
constexpr char UserFolderName[] = "velonara";
// Earlier versions kept the settings file, and only that, in this one.
constexpr char EarlierSettingsFolderName[] = "Velonara";

// The home folder of the account the program runs as, from the password
// database; empty when it has none.
QString accountHome()
{
    const passwd *account = ::getpwuid(::geteuid());
    return account && account->pw_dir ? QFile::decodeName(account->pw_dir) : QString();
}

QString folderIn(const QString &configHome, const char *name)
{
    return configHome + u'/' + QLatin1String(name) + u'/';
}

} // namespace

QString UserConfigFolder()
{
    const QString home = UserConfigHome();
    return home.isEmpty() ? QString() : folderIn(home, UserFolderName);
}

QString UserSettingsPath()
{
    const QString home = UserConfigHome();
    if (home.isEmpty())
        return {};
    return CarryOverSettings(folderIn(home, UserFolderName) + QLatin1String(UserSettingsFileName),
                             folderIn(home, EarlierSettingsFolderName) + QLatin1String(UserSettingsFileName));
}

QString UserConfigHome()
{
    return ConfigHomeFrom(qEnvironmentVariable("XDG_CONFIG_HOME"), qEnvironmentVariable("HOME"), accountHome());
}

QString UserCacheFolder()
{
    const QString home =
        CacheHomeFrom(qEnvironmentVariable("XDG_CACHE_HOME"), qEnvironmentVariable("HOME"), accountHome());
    return home.isEmpty() ? QString() : folderIn(home, UserFolderName);
}
