/*
 * Holds the steps of a save that need no system calls of their own: naming unfinished files,
 * following links and putting an errno into words, around ReplaceWholeFile and MakeFolders, which
 * do the disk work.
 */
#include "whole_file.h"

#include "unfinished_save.h"
#include "write_failure.h"

#include <QDir>

#include <QRandomGenerator>
#include <algorithm>

namespace {

constexpr int MaxLinkDepth = 128;
constexpr char TagCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

bool isTagCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

} // namespace

bool IsUnfinishedSaveName(QStringView name)
{
    const QLatin1StringView prefix(UnfinishedSavePrefix);
    return name.size() == prefix.size() + UnfinishedSaveTagLength && name.startsWith(prefix)
           && std::all_of(name.cbegin() + prefix.size(), name.cend(), isTagCharacter);
}

QString UnfinishedSaveName()
{
    QString name = QLatin1String(UnfinishedSavePrefix);
    // sizeof counts the closing null, so 37 - 1 = 36, and bounded() gives an index from 0 to 35.
    for (int i = 0; i < UnfinishedSaveTagLength; ++i)
        name += QLatin1Char(TagCharacters[QRandomGenerator::global()->bounded(int(sizeof TagCharacters - 1))]);
    return name;
}

QFileInfo FileSavedTo(const QString &path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < MaxLinkDepth && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    // Links in a circle (a to b to a) are still links after 128 steps, which gives path back.
    return file.isSymLink() ? QFileInfo(path) : file;
}

bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *whyNot)
{
    const int error = ReplaceWholeFile(path, bytes);
    if (error && whyNot)
        *whyNot = WriteFailureReason(error);
    return error == 0;
}

bool MakeFolderPath(const QString &folder, QString *whyNot)
{
    // MakeFolders makes a folder at each '/', so doubled slashes and ".." are cleaned away first.
    const int error = MakeFolders(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    if (error && whyNot)
        *whyNot = WriteFailureReason(error);
    return error == 0;
}
