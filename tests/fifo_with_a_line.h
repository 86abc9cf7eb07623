#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO that the test itself holds open at both ends, with a line waiting
// in it: a reader that opened it would get a number instead of hanging.
class FifoWithALine
{
public:
    explicit FifoWithALine(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (::mkfifo(name.constData(), 0600) != 0)
            return;
        m_fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        m_ready = m_fd >= 0 && ::write(m_fd, "1,5\r\n", 5) == 5;
    }
    ~FifoWithALine()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FifoWithALine(const FifoWithALine &) = delete;
    FifoWithALine &operator=(const FifoWithALine &) = delete;
    bool ready() const { return m_ready; }

private:
    int m_fd = -1;
    bool m_ready = false;
};
