#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// Writing the settings file: open it with OpenUserSettingsToWrite, set the
// values, then SaveUserSettings.

// The settings file at path, opened to be written by a writer that adds at
// most adding bytes, or nothing, with why not in whyNot (which may be null):
// a file OpenUserSettings refuses is left as it is. The file's folder, and
// any missing on its way, is made, open to the user alone (0700), as the
// desktop makes its folders of users' settings; one already there keeps its
// permissions.
std::unique_ptr<QSettings> OpenUserSettingsToWrite(const QString &path, QString *whyNot, qint64 adding);

// Writes out what was set, or says in whyNot (which may be null) that the
// file could not be written.
bool SaveUserSettings(QSettings &settings, QString *whyNot);
