#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The user's own settings of the program, such as where its windows were:
// in the user's configuration folder (~/.config/Velonara/velonara.conf),
// never beside the program, which all its users share.
QString UserSettingsPath();

// The settings, or nothing when their file must not be read: it is not a
// regular file (a FIFO would hold the program up) or is larger than any
// settings file of this program. whyNot then says so.
std::unique_ptr<QSettings> OpenUserSettings(QString *whyNot = nullptr);
