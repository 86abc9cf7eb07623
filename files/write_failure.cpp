#include "write_failure.h"

#include <cerrno>

QString WriteFailureReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("на диске нет свободного места");
#ifdef EDQUOT // Windows' C library has none: a quota there is told as a full disk
    case EDQUOT:
        return QStringLiteral("исчерпана дисковая квота");
#endif
    case EFBIG:
        return QStringLiteral("файл слишком велик для этого диска");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись в эту папку");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("такой папки нет");
    case EEXIST: // a folder to be made
        return QStringLiteral("на месте папки находится файл");
    case EISDIR:
        return QStringLiteral("на месте файла находится папка");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    case ELOOP:
        return QStringLiteral("символические ссылки на пути к файлу замыкаются в круг");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файл занят другой программой");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода на диске");
    default:
        // Rare enough not to have words of its own: the system's text.
        return QStringLiteral("ошибка системы: %1").arg(qt_error_string(errorNumber));
    }
}
