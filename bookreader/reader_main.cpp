// velonara-chm-reader BOOK: opens the reference book and answers the
// program's requests about it on standard input and output (see
// BookProtocol). The program runs it apart so that a hostile book can at
// worst end this process; the limits below keep what such a book can make
// it do small.
#include "book_protocol.h"
#include "book_service.h"

#include <QFile>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELONARA_READER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELONARA_READER_ASAN 1
#endif

namespace {

constexpr rlim_t MegaBytes = 1024 * 1024;

void limit(int resource, rlim_t value)
{
    const rlimit limits{value, value};
    setrlimit(resource, &limits);
}

void limitSelf()
{
#ifndef VELONARA_READER_ASAN
    // AddressSanitizer reserves terabytes of address space up front.
    limit(RLIMIT_AS, 512 * MegaBytes);
#endif
    limit(RLIMIT_CPU, 30);  // seconds; the program gives up on it long before
    limit(RLIMIT_FSIZE, 0); // it writes no files
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_NOFILE, 16);
    prctl(PR_SET_PDEATHSIG, SIGKILL); // it serves its program only
}

} // namespace

int main(int argc, char **argv)
{
    limitSelf();
    QFile in;
    QFile out;
    if (!in.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered)
        || !out.open(1, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    const CheckedBook opened = argc == 2 ? OpenCheckedBook(argv[1]) : CheckedBook{};
    if (!BookProtocol::WriteFrame(out, QByteArray(1, char(opened.status))) || !opened.book)
        return 1;
    ServeBook(*opened.book, in, out);
    return 0;
}
