#pragma once

#include <QList>

// The book reader's sandbox, entered once the book is open. From then on
// the reader can read requests on standard input and its book through the
// descriptors it already holds, write answers on standard output and
// diagnostics on standard error, manage its memory (never executable) and
// end. Every other call, opening, renaming or deleting a path, a socket, a
// new process or program, a signal to another process, fails with EPERM, so
// code that a hostile book smuggles into the reader reaches nothing beyond
// the book. It is built from what Linux gives without privileges: no new
// privileges, Landlock handling every path right with none granted where
// the kernel has it, and a seccomp filter of the calls allowed.
namespace ReaderSandbox {

// Closes every descriptor past the standard three: none that the reader
// inherits is its own, and none may follow it into the sandbox.
void CloseInheritedDescriptors();

// The descriptors open past the standard three; once the reader has opened
// its book, the book's.
QList<int> HeldDescriptors();

// Enters the sandbox for good; false when it cannot be set up, and the
// reader must then read nothing. A kernel without Landlock is no failure:
// the filter alone already refuses every call that names a path.
bool Enter(const QList<int> &bookDescriptors);

} // namespace ReaderSandbox
