/*
 * Maps each outcome of opening or reading the help book to a short Russian phrase that tells the
 * reader what went wrong. One switch covers the statuses of the file itself, of its inner
 * structures and of the separate reader program. A readable book gives a null string, so an empty
 * result means there is nothing to explain.
 */
#include "book_status_text.h"

#include "book_client.h"
#include "texts.h"

// The phrases spelled out here start in lower case and have no full stop, so they can stand inside
// a longer sentence; a new one should keep that form.
QString BookStatusText(BookStatus status)
{
    // There is no default label, so a compiler that warns of unhandled enumerators points here
    // when a status is added without its phrase.
    switch (status) {
    case BookStatus::Readable:
        return {};
    case BookStatus::NotRegularFile:
        return Texts::NotRegularFile;
    case BookStatus::CannotOpen:
        return QStringLiteral("файл не открывается");
    case BookStatus::NotABook:
        return QStringLiteral("это не файл справки");
    case BookStatus::HeaderOutsideFile:
        return QStringLiteral("заголовок указывает за конец файла; файл, видимо, обрезан");
    case BookStatus::BadDirectoryHeader:
        return QStringLiteral("повреждён заголовок каталога файла");
    case BookStatus::DirectoryOutsideFile:
        return QStringLiteral("каталог файла выходит за его конец; файл, видимо, обрезан");
    case BookStatus::BadIndex:
        return QStringLiteral("повреждён указатель каталога файла");
    case BookStatus::BadDirectoryEntry:
        return QStringLiteral("повреждена запись каталога файла");
    case BookStatus::ObjectOutsideSection:
        return QStringLiteral("страница или рисунок выходит за пределы своего раздела");
    case BookStatus::BadControlData:
        return QStringLiteral("повреждены параметры сжатия");
    case BookStatus::BadResetTable:
        return QStringLiteral("повреждена таблица сжатых блоков");
    case BookStatus::BadContent:
        return QStringLiteral("сжатые данные выходят за конец файла; файл, видимо, обрезан");
    case BookStatus::LibraryRefused:
        return QStringLiteral("файл не открывается как справка");
    case BookStatus::NoDefaultTopic:
        return QStringLiteral("в справке нет начальной страницы");
    case BookStatus::TopicUnreadable:
        return QStringLiteral("начальная страница справки не читается");
    case BookStatus::ReaderMissing:
        // The one phrase with a gap to fill: the reader's file name replaces %1. QLatin1String
        // reads it byte by byte as Latin-1, so the name has to stay within that set.
        return QStringLiteral("рядом с программой нет программы чтения справки %1")
            .arg(QLatin1String(BookClient::ReaderName));
    case BookStatus::ReaderFailed:
        return QStringLiteral("программа чтения справки завершилась аварийно");
    case BookStatus::ReaderTimedOut:
        return QStringLiteral("программа чтения справки не ответила вовремя");
    case BookStatus::BadAnswer:
        return QStringLiteral("программа чтения справки ответила неверно");
    }
    // Reached only by a value that matches no case above; the result is then the same null string
    // as for Readable.
    return {};
}
