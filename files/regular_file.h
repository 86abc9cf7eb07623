#pragma once

#include <QFlags>

class QFile;

enum class RegularFileOpen { Opened, Missing, NotRegular, Unreadable };

// Checks beyond being a regular file, for files only this user should be
// able to have put there: not a link, and owned by this user. A file that
// fails one is Unreadable.
enum class RegularFileCheck { NoFollow = 0x1, OwnedByUser = 0x2 };
Q_DECLARE_FLAGS(RegularFileChecks, RegularFileCheck)
Q_DECLARE_OPERATORS_FOR_FLAGS(RegularFileChecks)

// Opens file, by its name, for reading when it is a regular file. On Unix a
// FIFO would block a plain open until someone writes to it, so the file is
// opened without waiting and checked before QFile takes the descriptor,
// which it then owns. A name with a missing folder on its way is Missing.
RegularFileOpen OpenRegularFile(QFile &file, RegularFileChecks checks = {});
