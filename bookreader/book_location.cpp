#include "book_location.h"

#include "program_folder.h"

#include <QDir>
#include <QFileInfo>

QStringList HelpFolders()
{
    QStringList candidates{AppFolder()};
    // A current folder that was deleted has no path (getcwd fails): there
    // is then nowhere else to look, least of all the root.
    if (const QString current = QDir::currentPath(); !current.isEmpty())
        candidates << WithTrailingSeparator(current);
    QStringList folders;
    QStringList seen;
    for (const QString &folder : std::as_const(candidates)) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (seen.contains(canonical.isEmpty() ? folder : canonical))
            continue;
        seen << (canonical.isEmpty() ? folder : canonical);
        folders << folder;
    }
    return folders;
}

QString FindHelpFile(const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (const QString path = folder + HelpFileName; QFileInfo::exists(path))
            return path;
    }
    return {};
}
