/*
 * Wraps a write to the settings file in two steps: opening checks the file and makes its folder,
 * saving flushes the values and reports failure. The caller sets its values in between.
 */
#include "settings_writer.h"

#include "user_settings.h"
#include "whole_file.h"

#include <QDir>
#include <QFileInfo>

std::unique_ptr<QSettings> OpenUserSettingsToWrite(const QString &path, QString *whyNot, qint64 adding)
{
    // Opened as for reading: QSettings reads the file before it writes it.
    std::unique_ptr<QSettings> settings = OpenUserSettings(path, whyNot, adding);
    // Refused before any folder is made, so a refusal leaves the disk as it was.
    if (!settings)
        return nullptr;
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    QString reason;
    if (!MakeFolderPath(folder, &reason)) {
        if (whyNot)
            *whyNot = QStringLiteral("для файла %1 не удаётся создать папку %2 (%3)")
                          .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder), reason);
        return nullptr;
    }
    return settings;
}

bool SaveUserSettings(QSettings &settings, QString *whyNot)
{
    // setValue changes only memory; status tells of a failed write only after this.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    if (whyNot)
        *whyNot = QStringLiteral("файл %1 недоступен для записи").arg(QDir::toNativeSeparators(settings.fileName()));
    return false;
}
