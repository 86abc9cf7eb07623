#pragma once

class QByteArray;
class QString;

// Replaces the file at path by bytes, or leaves it as it was and says why.
// A buffered write can fail only when the data reaches the disk, after
// QSaveFile has accepted it, so the write is flushed and checked before the
// new file takes the old one's place.
bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *whyNot);
