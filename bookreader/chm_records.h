#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Readers of the records inside a compiled help file. Their bytes come from
// outside: every length is checked against what is there.

struct ChmSystemInfo {
    QByteArray contentsFile;     // record 0
    QByteArray indexFile;        // record 1
    QByteArray defaultTopic;     // record 2
    QByteArray title;            // record 3, in the book's code page
    std::optional<quint32> lcid; // record 4
};

// The /#SYSTEM file: a version, then records of code, length and data.
ChmSystemInfo ParseSystemRecords(QByteArrayView bytes);

// The charset a page declares in its <meta> tags near its top; empty when none.
QByteArray DeclaredCharset(QByteArrayView page);

// The Windows code page of a book's language, the charset of pages that declare none.
QByteArray CharsetForLcid(std::optional<quint32> lcid);

// Text decoded by its declared charset, else by fallbackCharset, else as UTF-8.
QString DecodeText(QByteArrayView bytes, const QByteArray &fallbackCharset);
