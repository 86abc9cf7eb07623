// A stand-in for velonara-chm-reader that misbehaves as the book's file name
// says, to test how the client copes: "crash-at-open", "hang-at-open",
// "oversized-at-open", "unknown-status", "crash-on-read", "hang-on-read",
// "unasked-answer", "malformed-object", "slow-pages" (forty pages, the last of
// which waits until a file named as the book with ".go" added appears), "many-hits" (a start page naming «цена» 3000 times),
// "huge-title" (16 MiB of it), "huge-topic" (a frame that says 16 MiB and
// never comes), "huge-page-list" (16 M empty lines), "too-many-paths" (more
// than a page list may hold, in few bytes), "unlisted-pages" (a book of
// three pages that lists one), "chatter" (output nobody asked for, without
// end, once the first page is read). Any other name gets a well-behaved book
// of one page that links a style sheet and a picture.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr int SlowPages = 40;
constexpr uint32_t Huge = 16 * 1024 * 1024;
constexpr int TooManyPaths = 20001;

void writeAll(const std::string &bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(1, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            std::_Exit(3);
        done += size_t(n);
    }
}

std::string le32(uint32_t value)
{
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

std::string framed(const std::string &payload)
{
    return le32(uint32_t(payload.size())) + payload;
}

void frame(const std::string &payload)
{
    writeAll(framed(payload));
}

bool readAll(char *into, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(0, into + done, count - done);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

[[noreturn]] void hang()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

[[noreturn]] void crash()
{
    std::signal(SIGSEGV, SIG_DFL);
    std::raise(SIGSEGV);
    std::_Exit(4);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string book = argc == 2 ? argv[1] : "";
    const auto is = [&book](const char *name) { return book.find(name) != std::string::npos; };
    if (is("crash-at-open"))
        crash();
    if (is("hang-at-open"))
        hang();
    if (is("oversized-at-open")) {
        writeAll(le32(0xffffffffu));
        hang();
    }
    frame(std::string(1, is("unknown-status") ? char(200) : char(0)));
    for (;;) {
        char header[4];
        if (!readAll(header, 4))
            return 0;
        uint32_t length;
        std::memcpy(&length, header, 4);
        std::string request(length, '\0');
        if (length > 4096 || !readAll(request.data(), length) || request.empty())
            return 1;
        switch (request[0]) {
        case 't':
            frame(is("huge-title") ? std::string(Huge, 'T') : "Stand-in");
            break;
        case 'd':
            if (is("huge-topic")) {
                writeAll(le32(Huge));
                hang();
            }
            frame("/index.htm");
            break;
        case 'f':
            frame("windows-1251");
            break;
        case 'c':
            frame("+<param name=\"Local\" value=\"index.htm\">");
            break;
        case 'k':
            frame("-");
            break;
        case 'p':
            if (is("slow-pages")) {
                std::string pages = std::to_string(SlowPages + 1) + "\n/index.htm";
                for (int page = 0; page < SlowPages; ++page)
                    pages += "\n/p" + std::to_string(page) + ".htm";
                frame(pages);
            } else if (is("huge-page-list")) {
                frame(std::string(Huge, '\n'));
            } else if (is("too-many-paths")) {
                std::string pages = std::to_string(TooManyPaths);
                for (int page = 0; page < TooManyPaths; ++page)
                    pages += "\n/a.htm";
                frame(pages);
            } else {
                frame(is("unlisted-pages") ? "3\n/index.htm" : "1\n/index.htm");
            }
            break;
        default: {
            const std::string name = request.substr(1);
            if (name == "/index.htm" && is("many-hits")) {
                std::string words;
                for (int word = 0; word < 3000; ++word)
                    words += "цена ";
                frame("+<html><head><meta charset=\"utf-8\"><title>Цены</title></head><body><p>" + words
                      + "</p></body></html>");
                break;
            }
            if (name == "/index.htm") {
                const std::string page = "+<html><head><link rel=\"stylesheet\" type=\"text/css\" "
                                         "href=\"style.css\"></head><body><p>Stand-in page</p>"
                                         "<p><img src=\"pic.png\"></p></body></html>";
                // In one write, so that the client gets both at once.
                writeAll(framed(page) + (is("unasked-answer") ? framed("+unasked") : std::string()));
                if (is("chatter")) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // after the answer is taken
                    for (;;)
                        writeAll(std::string(64 * 1024, 'x'));
                }
                break;
            }
            if (is("slow-pages") && name.rfind("/p", 0) == 0) {
                if (name == "/p" + std::to_string(SlowPages - 1) + ".htm") {
                    const std::string gate = book + ".go";
                    while (::access(gate.c_str(), F_OK) != 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                frame("+<html><head><meta charset=\"utf-8\"><title>" + name + "</title></head><body><p>слово</p></body></html>");
                break;
            }
            if (is("crash-on-read"))
                crash();
            if (is("hang-on-read"))
                hang();
            frame(is("malformed-object") ? "?" : "-");
        }
        }
    }
}
