#include "whole_file.h"

#include <QByteArray>
#include <QSaveFile>

bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *whyNot)
{
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
                         && file.error() == QFileDevice::NoError && file.commit();
    if (!written) {
        if (whyNot)
            *whyNot = file.errorString();
        file.cancelWriting();
    }
    return written;
}
