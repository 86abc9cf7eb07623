/*
 * Confines the reader process on Windows in two steps that share jobHolds. LimitSelf comes first:
 * it puts the process into a job, records whether that worked and starts a thread that waits for
 * the parent to end. Enter comes later, once the book is open, lowers the integrity level and
 * reports the recorded result, so a failed job comes to light there and not in LimitSelf. The two
 * descriptor functions have nothing to do here and exist for the shared interface.
 */
#include "reader_sandbox.h"

#include <QFile>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>
#include <tlhelp32.h>

namespace {

constexpr SIZE_T MegaBytes = 1024 * 1024;
// The same bounds as on Linux: the program gives up on it long before.
constexpr SIZE_T MostMemory = 512 * MegaBytes;
constexpr LONGLONG MostProcessorSeconds = 30;
constexpr LONGLONG TicksPerSecond = 10'000'000; // of 100 ns

// Starts false, so Enter also refuses when LimitSelf has not run.
bool jobHolds = false;

// Limits that Windows does not enforce on older systems or Wine are asked
// for all the same; the job must exist and hold the reader.
bool enterJob()
{
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return false;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_ACTIVE_PROCESS
                                              | JOB_OBJECT_LIMIT_PROCESS_TIME | JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE
                                              | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    // The reader itself takes up the one place, which leaves none for a child process.
    limits.BasicLimitInformation.ActiveProcessLimit = 1;
    // Counted in ticks of 100 ns: 30 * 10,000,000 = 300,000,000. It bounds time spent in user
    // mode, not time spent waiting.
    limits.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart = MostProcessorSeconds * TicksPerSecond;
    limits.ProcessMemoryLimit = MostMemory;
    JOBOBJECT_BASIC_UI_RESTRICTIONS windowsAccess{};
    windowsAccess.UIRestrictionsClass = JOB_OBJECT_UILIMIT_DESKTOP | JOB_OBJECT_UILIMIT_DISPLAYSETTINGS
                                        | JOB_OBJECT_UILIMIT_EXITWINDOWS | JOB_OBJECT_UILIMIT_GLOBALATOMS
                                        | JOB_OBJECT_UILIMIT_HANDLES | JOB_OBJECT_UILIMIT_READCLIPBOARD
                                        | JOB_OBJECT_UILIMIT_WRITECLIPBOARD | JOB_OBJECT_UILIMIT_SYSTEMPARAMETERS;
    // The handle stays open for the reader's life: closing it ends the reader.
    return SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)
           && SetInformationJobObject(job, JobObjectBasicUIRestrictions, &windowsAccess, sizeof windowsAccess)
           && AssignProcessToJobObject(job, GetCurrentProcess());
}

// Finds the reader's own entry in a snapshot of all processes and takes the parent's id from it; 0
// when there is no snapshot or no such entry.
DWORD parentProcessId()
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !parent; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId())
            parent = entry.th32ParentProcessID;
    }
    CloseHandle(snapshot);
    return parent;
}

DWORD WINAPI endWithParent(void *parent)
{
    // The wait has no time limit, and whatever makes it return ends the process.
    WaitForSingleObject(parent, INFINITE);
    TerminateProcess(GetCurrentProcess(), 1);
    return 0;
}

// The reader serves its program only: when the program ends, so does it.
void watchParent()
{
    // SYNCHRONIZE is the one right the wait needs. The parent's handle stays open because the
    // thread waits on it; closing the thread's handle does not stop the thread.
    const HANDLE parent = OpenProcess(SYNCHRONIZE, FALSE, parentProcessId());
    if (parent)
        CloseHandle(CreateThread(nullptr, 0, endWithParent, parent, 0, nullptr));
}

// Labels the process's own token with a SID whose single subauthority is the level. False when the
// token cannot be opened, the SID cannot be made or the system refuses the label.
bool takeIntegrityLevel(DWORD level)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_DEFAULT | TOKEN_QUERY, &token))
        return false;
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_MANDATORY_LABEL_AUTHORITY;
    PSID sid = nullptr;
    bool taken = false;
    if (AllocateAndInitializeSid(&authority, 1, level, 0, 0, 0, 0, 0, 0, 0, &sid)) {
        TOKEN_MANDATORY_LABEL label{};
        label.Label.Attributes = SE_GROUP_INTEGRITY;
        label.Label.Sid = sid;
        taken = SetTokenInformation(token, TokenIntegrityLevel, &label, sizeof label + GetLengthSid(sid));
        FreeSid(sid);
    }
    CloseHandle(token);
    return taken;
}

} // namespace

namespace ReaderSandbox {

void LimitSelf()
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX); // no box for a crash: the program tells it
    jobHolds = enterJob();
    watchParent();
}

bool OpenStandardStreams(QFile &in, QFile &out)
{
    // Both modes are set before the streams open, so no byte passes in text mode.
    return _setmode(0, _O_BINARY) != -1 && _setmode(1, _O_BINARY) != -1
           && in.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered)
           && out.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered);
}

QString BookArgument(int, char **)
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    // Two arguments are the program's name and the book. The text is copied into the QString
    // before the array is freed.
    const QString book = arguments && count == 2 ? QString::fromWCharArray(arguments[1]) : QString();
    LocalFree(arguments);
    return book;
}

void CloseInheritedDescriptors()
{
}

QList<int> HeldDescriptors()
{
    return {};
}

bool Enter(const QList<int> &)
{
    // Low is tried when the untrusted level is refused. Neither outcome changes the result, which
    // rests on the job alone.
    if (!takeIntegrityLevel(SECURITY_MANDATORY_UNTRUSTED_RID))
        takeIntegrityLevel(SECURITY_MANDATORY_LOW_RID);
    return jobHolds;
}

} // namespace ReaderSandbox
