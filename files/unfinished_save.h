#pragma once

#include <QFileInfo>
#include <QString>

// What a save does the same on every system (see WriteWholeFile).

// A leftover this young may belong to a save still under way in another
// copy of the program.
inline constexpr int UnfinishedSaveMinimumAgeSeconds = 60;
inline constexpr int MaxUnfinishedNameAttempts = 100;

// A new name for an unfinished save, by IsUnfinishedSaveName's rule.
QString UnfinishedSaveName();

// The file a save at path replaces: where its chain of links ends, or path
// itself when the chain is too long to follow.
QFileInfo FileSavedTo(const QString &path);
