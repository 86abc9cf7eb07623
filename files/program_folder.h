#pragma once

#include <QString>

// The folder of the running program, ending with exactly one separator: what
// is "beside the program" is AppFolder() followed by its name.
QString AppFolder();

// dir with one '/' appended, unless it already ends with a separator ("/", "C:/").
QString WithTrailingSeparator(const QString &dir);

// Whether a new file can be made in folder, found by making one (with a
// name no other file has, never replacing one) and removing it: the file
// system's permissions alone do not tell, as on Windows, where a folder's
// attributes say nothing of its access rights.
bool FolderTakesNewFiles(const QString &folder);
