#pragma once

#include <QString>

// The folder of the running program, ending with exactly one separator: what
// is "beside the program" is AppFolder() followed by its name.
QString AppFolder();

// dir with one '/' appended, unless it already ends with a separator ("/", "C:/").
QString WithTrailingSeparator(const QString &dir);
