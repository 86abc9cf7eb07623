#pragma once

#include "book_service.h"

// What the reader may add to a standard error that is a regular file: a
// sanitizer's or the C library's report fits many times over. A write past
// it fails; it does not end the reader.
constexpr qint64 ReaderDiagnosticBytes = 64 * 1024;

// The whole run of the book reader, velonara-chm-reader BOOK: it opens the
// book and answers the program's requests about it on standard input and
// output (see BookProtocol), answer answering each. The program runs it apart
// so that a hostile book can at worst end this process: the reader limits
// itself first, then, the book open, enters its sandbox (ReaderSandbox) before
// it says whether the book is readable. The program's reader answers with
// AnswerRequest; a test's reader adds requests of its own.
int RunReader(int argc, char **argv, Answerer answer);
