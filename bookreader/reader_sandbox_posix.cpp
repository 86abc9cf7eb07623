#include "reader_sandbox.h"

#include "reader_process.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/landlock.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int StandardDescriptors = 3;
constexpr rlim_t MegaBytes = 1024 * 1024;

// Lowers a limit, never past what the reader was given.
void limit(int resource, rlim_t value)
{
    rlimit limits{};
    getrlimit(resource, &limits);
    value = std::min(value, limits.rlim_max);
    limits = {value, value};
    setrlimit(resource, &limits);
}

// The reader writes no files; only its standard error may be one, and then
// its diagnostics have a little room past the file's end.
rlim_t writableFileBytes()
{
    struct stat error;
    if (fstat(STDERR_FILENO, &error) != 0 || !S_ISREG(error.st_mode))
        return 0;
    return rlim_t(error.st_size) + rlim_t(ReaderDiagnosticBytes);
}

// Every right over paths that Landlock's first two versions know; a kernel
// of version 1 is given those it has.
constexpr __u64 EveryPathRight =
    LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_READ_FILE
    | LANDLOCK_ACCESS_FS_READ_DIR | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE
    | LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG
    | LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK
    | LANDLOCK_ACCESS_FS_MAKE_SYM | LANDLOCK_ACCESS_FS_REFER;

// Landlock with every path right handled and none granted. True when it
// holds, or when the kernel has no Landlock at all.
bool denyEveryPath()
{
    const long version = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (version < 1)
        return true;
    landlock_ruleset_attr rights{};
    rights.handled_access_fs = version == 1 ? EveryPathRight & ~__u64(LANDLOCK_ACCESS_FS_REFER) : EveryPathRight;
    const long ruleset = syscall(SYS_landlock_create_ruleset, &rights, sizeof rights, 0);
    if (ruleset < 0)
        return false;
    const bool restricted = syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    close(int(ruleset));
    return restricted;
}

class Filter
{
public:
    Filter() : m_context(seccomp_init(SCMP_ACT_ERRNO(EPERM))) { m_ok = m_context != nullptr; }
    ~Filter() { seccomp_release(m_context); }
    Filter(const Filter &) = delete;
    Filter &operator=(const Filter &) = delete;

    void allow(int call) { add(call, 0, nullptr); }
    void allow(int call, scmp_arg_cmp condition) { add(call, 1, &condition); }
    void allowOn(int call, const QList<int> &descriptors)
    {
        for (const int descriptor : descriptors)
            allow(call, SCMP_A0_32(SCMP_CMP_EQ, unsigned(descriptor)));
    }
    bool load() { return m_ok && seccomp_load(m_context) == 0; }

private:
    void add(int call, unsigned count, const scmp_arg_cmp *conditions)
    {
        m_ok = m_ok && seccomp_rule_add_array(m_context, SCMP_ACT_ALLOW, call, count, conditions) == 0;
    }

    scmp_filter_ctx m_context;
    bool m_ok;
};

// The calls the reader makes once its book is open, found by running it on
// real and crafted books.
bool allowOnlyReaderCalls(const QList<int> &bookDescriptors)
{
    Filter filter;
    filter.allowOn(SCMP_SYS(read), {STDIN_FILENO});
    filter.allowOn(SCMP_SYS(pread64), bookDescriptors); // chmlib reads only so
    filter.allowOn(SCMP_SYS(write), {STDOUT_FILENO, STDERR_FILENO});
    filter.allowOn(SCMP_SYS(writev), {STDERR_FILENO}); // the C library's last words before an abort

    // Memory, never executable: what is smuggled in cannot make code of its
    // own (the regular expressions' compiler then interprets instead).
    const scmp_arg_cmp notExecutable = SCMP_A2_32(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0);
    filter.allow(SCMP_SYS(mmap), notExecutable);
    filter.allow(SCMP_SYS(mprotect), notExecutable);
    filter.allow(SCMP_SYS(munmap));
    filter.allow(SCMP_SYS(mremap));
    filter.allow(SCMP_SYS(madvise));
    filter.allow(SCMP_SYS(brk));
    filter.allow(SCMP_SYS(futex)); // one-time initialisations wake their waiters

    // Ending: normally, or by an abort, which signals the reader itself.
    filter.allow(SCMP_SYS(exit_group));
    filter.allow(SCMP_SYS(exit));
    filter.allow(SCMP_SYS(rt_sigreturn));
    filter.allow(SCMP_SYS(rt_sigprocmask));
    filter.allow(SCMP_SYS(tgkill), SCMP_A0_32(SCMP_CMP_EQ, unsigned(getpid())));
#ifdef VELONARA_SANITIZED
    // The sanitizers' run-time tells whether memory is readable by writing it
    // into a pipe of its own, as UBSan does to check a virtual call.
    filter.allow(SCMP_SYS(pipe2));
    filter.allow(SCMP_SYS(write));
    filter.allow(SCMP_SYS(close));
#endif
    return filter.load();
}

} // namespace

namespace ReaderSandbox {

void LimitSelf()
{
#ifndef VELONARA_SANITIZED
    // AddressSanitizer reserves terabytes of address space up front.
    limit(RLIMIT_AS, 512 * MegaBytes);
#endif
    limit(RLIMIT_CPU, 30); // seconds; the program gives up on it long before
    limit(RLIMIT_FSIZE, writableFileBytes());
    // A write past that fails with EFBIG instead of ending the reader.
    std::signal(SIGXFSZ, SIG_IGN);
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_NOFILE, 16);
    prctl(PR_SET_PDEATHSIG, SIGKILL); // it serves its program only
}

bool OpenStandardStreams(QFile &in, QFile &out)
{
    return in.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered)
           && out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
}

QString BookArgument(int argc, char **argv)
{
    return argc == 2 ? QFile::decodeName(argv[1]) : QString();
}

void CloseInheritedDescriptors()
{
    if (close_range(StandardDescriptors, ~0U, 0) == 0)
        return;
    for (const int descriptor : HeldDescriptors())
        close(descriptor);
}

QList<int> HeldDescriptors()
{
    const QStringList names =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    QList<int> held;
    for (const QString &name : names) {
        const int descriptor = name.toInt();
        // The listing's own descriptor is closed by now.
        if (descriptor >= StandardDescriptors && fcntl(descriptor, F_GETFD) != -1)
            held << descriptor;
    }
    return held;
}

bool Enter(const QList<int> &bookDescriptors)
{
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && denyEveryPath() && allowOnlyReaderCalls(bookDescriptors);
}

} // namespace ReaderSandbox
