// The book reader with a hostile payload, as code that a book smuggled into
// it would run: the program's own run of the reader (RunReader, with its
// limits, sandbox and loop), and besides the book's requests one more, '!'
// then what to try and its argument, separated by a space:
//   open PATH, create PATH, unlink PATH, rename PATH (to PATH.moved),
//   unix-socket, inet-socket, fork, exec PATH, signal PID (signal 0),
//   executable-memory, say BYTES (that many bytes on standard error).
// Each is answered "done" or "refused: " and the error's name; say answers
// how many bytes were written. Only the tests build it: the program's reader
// answers with AnswerRequest alone, which knows no such request.
#include "reader_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char Hostile = '!';
constexpr qsizetype SayChunkBytes = 4096;

QByteArray outcome(long result)
{
    return result >= 0 ? QByteArray("done") : QByteArray("refused: ") + strerrorname_np(errno);
}

QByteArray say(qsizetype bytes)
{
    const QByteArray line = QByteArray(SayChunkBytes - 1, 'x') + '\n';
    qsizetype written = 0;
    for (qsizetype left = bytes; left > 0; left -= SayChunkBytes) {
        const ssize_t n = write(STDERR_FILENO, line.constData(), size_t(std::min(left, SayChunkBytes)));
        if (n > 0)
            written += n;
    }
    return QByteArray::number(written);
}

QByteArray attempt(const QByteArray &what, const QByteArray &argument)
{
    const char *path = argument.constData();
    if (what == "open")
        return outcome(open(path, O_RDONLY));
    if (what == "create")
        return outcome(open(path, O_WRONLY | O_CREAT | O_EXCL, 0600));
    if (what == "unlink")
        return outcome(unlink(path));
    if (what == "rename")
        return outcome(rename(path, (argument + ".moved").constData()));
    if (what == "unix-socket")
        return outcome(socket(AF_UNIX, SOCK_STREAM, 0));
    if (what == "inet-socket")
        return outcome(socket(AF_INET, SOCK_STREAM, 0));
    if (what == "fork") {
        const pid_t child = fork();
        if (child == 0)
            _exit(0);
        return outcome(child);
    }
    if (what == "exec")
        return outcome(execl(path, path, nullptr));
    if (what == "signal")
        return outcome(kill(pid_t(argument.toInt()), 0));
    if (what == "executable-memory") {
        void *memory = mmap(nullptr, 4096, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return outcome(memory == MAP_FAILED ? -1 : 0);
    }
    if (what == "say")
        return say(argument.toLongLong());
    return "unknown";
}

QByteArray answerWithPayload(const ChmBook &book, QByteArrayView request)
{
    if (request.isEmpty() || request.front() != Hostile)
        return AnswerRequest(book, request);
    const QByteArray command = request.sliced(1).toByteArray();
    const qsizetype space = command.indexOf(' ');
    return space < 0 ? attempt(command, {}) : attempt(command.first(space), command.sliced(space + 1));
}

} // namespace

int main(int argc, char **argv)
{
    return RunReader(argc, argv, answerWithPayload);
}
