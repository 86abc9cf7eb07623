#include "reader_process.h"

#include "book_protocol.h"
#include "reader_sandbox.h"

#include <QFile>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

void limitSelf()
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

void sayNoSandbox()
{
    static const char notice[] = "velonara-chm-reader: песочница не создана, книга не читается\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, notice, sizeof notice - 1);
}

} // namespace

#ifdef VELONARA_SANITIZED
// LeakSanitizer's check at exit stops the process from a tracing thread and
// reads /proc, all of which the sandbox refuses; the reading code's leaks are
// checked where the tests read books in their own process.
extern "C" const char *__lsan_default_options()
{
    return "detect_leaks=0";
}
#endif

int RunReader(int argc, char **argv, Answerer answer)
{
    ReaderSandbox::CloseInheritedDescriptors();
    limitSelf();
    QFile in;
    QFile out;
    if (!in.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered)
        || !out.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    const CheckedBook opened = argc == 2 ? OpenCheckedBook(argv[1]) : CheckedBook{};
    if (!ReaderSandbox::Enter(ReaderSandbox::HeldDescriptors())) {
        sayNoSandbox();
        return 3;
    }
    if (!BookProtocol::WriteFrame(out, QByteArray(1, char(opened.status))) || !opened.book)
        return 1;
    ServeBook(*opened.book, in, out, answer);
    return 0;
}
