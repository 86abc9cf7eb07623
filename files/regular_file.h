#pragma once

#include <QFlags>
#include <QString>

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
// which it then owns. On Windows a named pipe, a device or a link's reparse
// point is no regular file either, and the file is shared for reading only,
// so that nobody can write, rename or delete it while it is open. A name
// with a missing folder on its way is Missing.
RegularFileOpen OpenRegularFile(QFile &file, RegularFileChecks checks = {});

// A name that a library opening files by name (chmlib) can open the file
// by, and that leads to the very file OpenRegularFile opened and checked,
// even if another one has taken its name since: /proc/self/fd/N on Linux;
// on Windows the full path the open handle leads to, which no other file
// can take while it is open.
QString OpenedFileName(const QFile &file);
