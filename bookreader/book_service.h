#pragma once

#include "book_status.h"
#include "chm_book.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

class QIODevice;

struct CheckedBook {
    BookStatus status = BookStatus::CannotOpen;
    std::unique_ptr<ChmBook> book; // only when Readable
};

// Opens the book at path for the reader: only a regular file (opened without
// blocking, so that a FIFO or a device cannot hold it up), only when its
// layout passes CheckBookLayout, and only then through chmlib.
CheckedBook OpenCheckedBook(const QString &path);

// The answer to one request frame's payload (see BookProtocol).
QByteArray AnswerRequest(const ChmBook &book, QByteArrayView request);

// What answers a request: AnswerRequest, or a test's reader's own.
using Answerer = QByteArray (*)(const ChmBook &book, QByteArrayView request);

// Answers the request frames from in on out, until in ends, a frame is
// malformed or an answer cannot be written.
void ServeBook(const ChmBook &book, QIODevice &in, QIODevice &out, Answerer answer = AnswerRequest);
