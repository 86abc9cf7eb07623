#include "user_settings.h"

#include "regular_file.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Whether QSettings takes every line of bytes. It keeps what it parsed of a
// file for the whole process and says it could not take a line only to the
// first to read it, so a private copy is parsed afresh.
QSettings::Status parseAfresh(const QByteArray &bytes)
{
    QTemporaryFile copy;
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return QSettings::AccessError;
    QSettings parsed(copy.fileName(), QSettings::IniFormat);
    parsed.allKeys(); // a section is parsed only when one of its keys is asked for
    return parsed.status();
}

// Why the file at path must not be used; empty when it may, and content (if
// given) then holds what it holds.
QString whyNotUsable(const QString &path, qint64 adding, QByteArray *content = nullptr)
{
    if (path.isEmpty())
        return QStringLiteral("домашняя папка пользователя не найдена, и настройки программы не хранятся");
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo(path).isSymLink())
        return QStringLiteral("%1 является ссылкой, а не самим файлом настроек").arg(shown);
    QFile file(path);
    switch (OpenRegularFile(file)) {
    case RegularFileOpen::Missing:
        return {};
    case RegularFileOpen::NotRegular:
        return QStringLiteral("%1 не является обычным файлом").arg(shown);
    case RegularFileOpen::Unreadable:
        return QStringLiteral("файл %1 не удаётся прочитать").arg(shown);
    case RegularFileOpen::Opened:
        break;
    }
    const qint64 largest = LargestSettingsFile - adding;
    const QByteArray bytes = file.read(largest + 1);
    if (bytes.size() > largest)
        return QStringLiteral("файл %1 больше %2 КБ").arg(shown).arg(largest / 1024);
    switch (parseAfresh(bytes)) {
    case QSettings::NoError:
        if (content)
            *content = bytes;
        return {};
    case QSettings::FormatError:
        return QStringLiteral("в файле %1 есть строки, которые программа не может разобрать").arg(shown);
    case QSettings::AccessError:
        break;
    }
    return QStringLiteral("файл %1 не удаётся проверить").arg(shown);
}

// Whether anything is at path, a link leading nowhere too.
bool holdsAnything(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();
}

// A relative XDG_*_HOME counts as unset, as the desktops treat it: it would
// put the files wherever the program was started from.
QString desktopFolderFrom(const QString &xdgHome, const QString &home, const QString &accountHome, const char *inHome)
{
    if (QDir::isAbsolutePath(xdgHome))
        return QDir::cleanPath(xdgHome);
    for (const QString &folder : {home, accountHome}) {
        if (QDir::isAbsolutePath(folder))
            return QDir::cleanPath(folder + u'/' + QLatin1String(inHome));
    }
    return {};
}

} // namespace

QString CarryOverSettings(const QString &path, const QString &earlierPath)
{
    if (holdsAnything(path) || !holdsAnything(earlierPath))
        return path;
    QByteArray bytes;
    if (!whyNotUsable(earlierPath, 0, &bytes).isEmpty())
        return earlierPath; // named where it is when read, and left as it is
    // Not told: the earlier file stays in use, and the next start tries again.
    QString whyNot;
    if (!MakeFolderPath(QFileInfo(path).path(), &whyNot) || !WriteWholeFile(path, bytes, &whyNot))
        return earlierPath;
    return path;
}

QString ConfigHomeFrom(const QString &xdgConfigHome, const QString &home, const QString &accountHome)
{
    return desktopFolderFrom(xdgConfigHome, home, accountHome, ".config");
}

QString CacheHomeFrom(const QString &xdgCacheHome, const QString &home, const QString &accountHome)
{
    return desktopFolderFrom(xdgCacheHome, home, accountHome, ".cache");
}

std::unique_ptr<QSettings> OpenUserSettings(const QString &path, QString *problem, qint64 adding)
{
    const QString why = whyNotUsable(path, adding);
    if (problem)
        *problem = why;
    return why.isEmpty() ? std::make_unique<QSettings>(path, QSettings::IniFormat) : nullptr;
}

qint64 MostBytesWrittenFor(const QString &text)
{
    qint64 bytes = 0;
    bool afterControl = false;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const bool control = code < 0x20 || code == 0x7f;
        if (control || (afterControl && code < 0x80))
            bytes += MostBytesPerCharacter;
        else if (code < 0x800 || c.isSurrogate())
            bytes += 2; // an escaped quote or backslash, two bytes of UTF-8, or half a pair's four
        else
            bytes += 3;
        afterControl = control;
    }
    return bytes;
}
