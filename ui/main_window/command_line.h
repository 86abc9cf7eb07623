#pragma once

#include <QString>
#include <optional>

class QCoreApplication;

// The estimate file the command line names for the window to open: its one
// argument, when that is an existing regular file ending in .smeta (as the
// desktop passes a file double-clicked), absolute; nothing otherwise.
std::optional<QString> EstimateFileArgument(int argc, char *argv[]);

// Answers any other command line that has arguments, without a window
// system: --help and --version print to stdout, anything else is refused on
// stderr. Returns the exit code. Only a command line without arguments, or
// with an estimate file alone, starts the window.
int AnswerCommandLine(QCoreApplication &app);

// Whether the window system can be reached: on X11 and Wayland desktops a
// display or a platform must be named. If not, says so in one line on stderr,
// as Qt itself would only abort.
bool WindowSystemReachable();
