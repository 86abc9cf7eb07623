#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>

// What a save does the same on every system (see WriteWholeFile), and the
// two steps each system's side does its own way.

// A leftover this young may belong to a save still under way in another
// copy of the program.
inline constexpr int UnfinishedSaveMinimumAgeSeconds = 60;
inline constexpr int MaxUnfinishedNameAttempts = 100;

// A new name for an unfinished save, by IsUnfinishedSaveName's rule.
QString UnfinishedSaveName();

// The file a save at path replaces: where its chain of links ends, or path
// itself when the chain is too long to follow.
QFileInfo FileSavedTo(const QString &path);

// Each system's side: 0, or the errno of the step that failed. A failed
// replace leaves the old file untouched and no unfinished one behind.
int ReplaceWholeFile(const QString &path, const QByteArray &bytes);
// folder is absolute and clean; a folder already there is fine.
int MakeFolders(const QString &folder);
