#pragma once

class QCoreApplication;

// Answers a command line that has arguments, without a window system: --help
// and --version print to stdout, anything else is refused on stderr. Returns
// the exit code. Only a command line without arguments starts the window.
int AnswerCommandLine(QCoreApplication &app);

// Whether the window system can be reached: on X11 and Wayland desktops a
// display or a platform must be named. If not, says so in one line on stderr,
// as Qt itself would only abort.
bool WindowSystemReachable();
