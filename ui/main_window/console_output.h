#pragma once

#include <QString>

// Where the program's answers on the command line go.
enum class ConsoleStream { Output, Errors };

// Writes text where the user reads it, readable in any language: on a
// console, in its own characters; to a file or a pipe, as UTF-8 (the
// system's own encoding elsewhere). One file per system holds the rest.
void WriteToConsole(ConsoleStream stream, const QString &text);
