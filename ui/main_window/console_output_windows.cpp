#include "console_output.h"

#include <QByteArray>
#include <cstdio>
#include <windows.h>

namespace {

// The console of the command line that started the program. A program of
// the window subsystem has none of its own, and its standard handles are
// empty unless redirected; it borrows its parent's, once.
HANDLE ParentConsole()
{
    static const HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) // denied: attached
            return INVALID_HANDLE_VALUE;
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    }();
    return console;
}

HANDLE StreamHandle(ConsoleStream stream)
{
    const HANDLE handle = GetStdHandle(stream == ConsoleStream::Errors ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
        return handle;
    return ParentConsole();
}

} // namespace

void WriteToConsole(ConsoleStream stream, const QString &text)
{
    std::fflush(stream == ConsoleStream::Errors ? stderr : stdout); // what the C library holds goes first
    const HANDLE handle = StreamHandle(stream);
    if (handle == INVALID_HANDLE_VALUE)
        return; // started without a command line: nobody to tell
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        // A console shows UTF-16 whatever its code page, which for Russian
        // Windows is 866 and would turn our text into other letters.
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()), &written, nullptr);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}
