#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

// A tiny tmpfs that the test fills to the last byte, or makes read-only;
// unmounted when it goes.
class FullDisk
{
public:
    explicit FullDisk(const QString &mountPoint) : m_mountPoint(mountPoint)
    {
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {"-t", "tmpfs", "-o", "size=64k,nr_inodes=32", "tmpfs", mountPoint})
                    == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_mountPoint});
    }
    bool mounted() const { return m_mounted; }

    // Writes filler until the filesystem refuses another byte.
    bool fill() const
    {
        QFile filler(m_mountPoint + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
        return true;
    }

    // Fills it, then frees bytes again: a multiple of the page size, as
    // tmpfs frees whole pages.
    bool fillLeaving(qint64 bytes) const
    {
        QFile filler(m_mountPoint + QStringLiteral("/filler"));
        return fill() && filler.resize(filler.size() - bytes);
    }

    bool makeReadOnly() const
    {
        return QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", m_mountPoint}) == 0;
    }

private:
    QString m_mountPoint;
    bool m_mounted = false;
};
