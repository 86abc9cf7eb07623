#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The user's own settings of the program, such as the estimate's header and
// where the help window was: one file in the desktop's config folder
// (~/.config/Velonara/velonara.conf), never beside the program, which all
// its users share.
QString UserSettingsPath();

// The desktop's folder of users' settings: $XDG_CONFIG_HOME, by default
// ~/.config.
QString UserConfigHome();

// The settings in the file at path (none there yet is fine), or nothing when
// the file must not be read: it is not a regular file (QSettings would open
// a FIFO and wait on it), is larger than any settings file of this program
// (QSettings reads any size), or cannot be read. problem then says why,
// naming the file; a file not read must not be written over either.
std::unique_ptr<QSettings> OpenUserSettings(const QString &path, QString *problem);
