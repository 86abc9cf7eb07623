#pragma once

class QFile;

enum class RegularFileOpen { Opened, Missing, NotRegular, Unreadable };

// Opens file, by its name, for reading when it is a regular file. On Unix a
// FIFO would block a plain open until someone writes to it, so the file is
// opened without waiting and checked before QFile takes the descriptor,
// which it then owns. A name with a missing folder on its way is Missing.
RegularFileOpen OpenRegularFile(QFile &file);
