#include "program_folder.h"

#include <QCoreApplication>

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
