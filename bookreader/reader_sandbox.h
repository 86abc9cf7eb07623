#pragma once

#include <QList>
#include <QString>

class QFile;

// The book reader's process and its sandbox, one source file for each
// system.
//
// On Linux: the sandbox is entered once the book is open. From then on
// the reader can read requests on standard input and its book through the
// descriptors it already holds, write answers on standard output and
// diagnostics on standard error, manage its memory (never executable) and
// end. Every other call, opening, renaming or deleting a path, a socket, a
// new process or program, a signal to another process, fails with EPERM, so
// code that a hostile book smuggles into the reader reaches nothing beyond
// the book. It is built from what Linux gives without privileges: no new
// privileges, Landlock handling every path right with none granted where
// the kernel has it, and a seccomp filter of the calls allowed.
//
// On Windows the reader puts itself, before it reads anything, into a job
// of its own that bounds its memory and processor time, lets it start no
// process, reach no window, clipboard or system setting, and ends it when
// it ends; a thread of its own ends it when its program ends. Entering the
// sandbox drops it to the lowest integrity level its account may take, so
// that it can write nothing the user owns; Windows without integrity
// levels (Wine) keeps the job alone.
namespace ReaderSandbox {

// Sets the limits the reader lives under before it reads anything: on
// Linux its memory, processor time, files written and descriptors, and that
// it dies with its program; on Windows its job.
void LimitSelf();

// Opens in and out on the reader's standard input and output, unbuffered;
// on Windows in binary mode, where text mode would turn each newline of a
// frame into two bytes.
bool OpenStandardStreams(QFile &in, QFile &out);

// The book named by the reader's one argument; empty when there is not
// exactly one. On Windows it is read from the wide command line, so that a
// name outside the system's code page reaches the book.
QString BookArgument(int argc, char **argv);

// Closes every descriptor past the standard three: none that the reader
// inherits is its own, and none may follow it into the sandbox. (Windows
// passes a new process only the handles it is given.)
void CloseInheritedDescriptors();

// The descriptors open past the standard three; once the reader has opened
// its book, the book's. None on Windows, whose sandbox names none.
QList<int> HeldDescriptors();

// Enters the sandbox for good; false when it cannot be set up, and the
// reader must then read nothing. A kernel without Landlock is no failure:
// the filter alone already refuses every call that names a path.
bool Enter(const QList<int> &bookDescriptors);

} // namespace ReaderSandbox
