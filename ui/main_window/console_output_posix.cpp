/*
 * Sends text in the system's local encoding to stdout or stderr.
 */
#include "console_output.h"

#include <cstdio>

void WriteToConsole(ConsoleStream stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream == ConsoleStream::Errors ? stderr : stdout);
}
