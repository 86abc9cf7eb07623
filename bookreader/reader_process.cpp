#include "reader_process.h"

#include "book_protocol.h"
#include "reader_sandbox.h"

#include <QFile>
#include <unistd.h>

namespace {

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
    ReaderSandbox::LimitSelf();
    QFile in;
    QFile out;
    if (!ReaderSandbox::OpenStandardStreams(in, out))
        return 2;
    const QString book = ReaderSandbox::BookArgument(argc, argv);
    const CheckedBook opened = book.isEmpty() ? CheckedBook{} : OpenCheckedBook(book);
    if (!ReaderSandbox::Enter(ReaderSandbox::HeldDescriptors())) {
        sayNoSandbox();
        return 3;
    }
    if (!BookProtocol::WriteFrame(out, QByteArray(1, char(opened.status))) || !opened.book)
        return 1;
    ServeBook(*opened.book, in, out, answer);
    return 0;
}
