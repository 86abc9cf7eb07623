#include "program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>

QString AppFolder()
{
    return WithTrailingSeparator(QCoreApplication::applicationDirPath());
}

QString WithTrailingSeparator(const QString &dir)
{
    if (dir.endsWith(u'/') || dir.endsWith(u'\\'))
        return dir;
    return dir + u'/';
}

bool FolderTakesNewFiles(const QString &folder)
{
    // Made exclusively under a unique name, and removed when it goes.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".velonara-write-check-XXXXXX")));
    return probe.open();
}
