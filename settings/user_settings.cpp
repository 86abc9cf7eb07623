#include "user_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// A few window places and header lines take a few hundred bytes.
constexpr qint64 LargestFile = 64 * 1024;
} // namespace

QString UserSettingsPath()
{
    return UserConfigHome() + QStringLiteral("/Velonara/velonara.conf");
}

QString UserConfigHome()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // A relative XDG_CONFIG_HOME counts as unset, as the desktops treat it:
    // it would put the files wherever the program was started from.
    return QDir::isAbsolutePath(base) ? base : QDir::homePath() + QStringLiteral("/.config");
}

std::unique_ptr<QSettings> OpenUserSettings(const QString &path, QString *problem)
{
    const QFileInfo file(path); // looked at, not opened
    const QString shown = QDir::toNativeSeparators(path);
    QString why;
    if ((file.exists() || file.isSymLink()) && !file.isFile())
        why = QStringLiteral("%1 не является обычным файлом").arg(shown);
    else if (file.exists() && file.size() > LargestFile)
        why = QStringLiteral("файл %1 больше %2 КБ").arg(shown).arg(LargestFile / 1024);
    auto settings = why.isEmpty() ? std::make_unique<QSettings>(path, QSettings::IniFormat) : nullptr;
    if (settings && settings->status() != QSettings::NoError) {
        why = QStringLiteral("файл %1 не удаётся прочитать").arg(shown);
        settings.reset();
    }
    if (problem)
        *problem = why;
    return settings;
}
