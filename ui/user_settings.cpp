/*
 * Opens the user's INI settings once the file's metadata shows it fit to read. A missing file
 * passes both checks and gives empty settings; a refused one gives null, which callers must
 * handle.
 */
#include "user_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// A few window places take a few hundred bytes.
constexpr qint64 MaxSettingsBytes = 64 * 1024;
} // namespace

QString UserSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
         + QStringLiteral("/Velonara/velonara.conf");
}

std::unique_ptr<QSettings> OpenUserSettings(QString *whyNot)
{
    const QString path = UserSettingsPath();
    const QFileInfo file(path); // looked at, not opened
    QString problem;
    // Exactly 65536 bytes still passes; 65537 is refused.
    if (file.exists() && !file.isFile())
        problem = QStringLiteral("это не обычный файл");
    else if (file.exists() && file.size() > MaxSettingsBytes)
        problem = QStringLiteral("он слишком велик");
    if (!problem.isEmpty()) {
        // Both values go into one arg call, so a "%2" inside the path is not replaced.
        if (whyNot)
            *whyNot = QStringLiteral("Настройки «%1» не прочитаны: %2. Размер и место окна не запоминаются.")
                          .arg(QDir::toNativeSeparators(path), problem);
        return nullptr;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}
