#include "settings_writer.h"

#include "user_settings.h"
#include "write_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include <sys/stat.h>

namespace {

// 0, or the errno of the first folder on the way to folder (absolute and
// clean) that could not be made.
int makeOwnFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return 0;
    const QString parent = QFileInfo(folder).path();
    if (parent != folder) {
        if (const int error = makeOwnFolder(parent))
            return error;
    }
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST)
        return errno;
    return QFileInfo(folder).isDir() ? 0 : EEXIST;
}

} // namespace

std::unique_ptr<QSettings> OpenUserSettingsToWrite(const QString &path, QString *whyNot, qint64 adding)
{
    // Opened as for reading: QSettings reads the file before it writes it.
    std::unique_ptr<QSettings> settings = OpenUserSettings(path, whyNot, adding);
    if (!settings)
        return nullptr;
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    if (const int error = makeOwnFolder(folder)) {
        if (whyNot)
            *whyNot =
                QStringLiteral("для файла %1 не удаётся создать папку %2 (%3)")
                    .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder), WriteFailureReason(error));
        return nullptr;
    }
    return settings;
}

bool SaveUserSettings(QSettings &settings, QString *whyNot)
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    if (whyNot)
        *whyNot = QStringLiteral("файл %1 недоступен для записи").arg(QDir::toNativeSeparators(settings.fileName()));
    return false;
}
