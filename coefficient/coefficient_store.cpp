#include "coefficient_store.h"

#include "first_line.h"
#include "numeric_text.h"
#include "regular_file.h"
#include "whole_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

using LoadStatus = CoefficientStore::LoadStatus;

LoadStatus openRegularFile(QFile &file)
{
    switch (OpenRegularFile(file)) {
    case RegularFileOpen::Opened:
        return LoadStatus::Loaded;
    case RegularFileOpen::Missing:
        return LoadStatus::Missing;
    case RegularFileOpen::NotRegular:
    case RegularFileOpen::Unreadable:
        break;
    }
    return LoadStatus::Unreadable;
}

// Line 1 of the coefficient file as a number: the one reading that both
// loading and the check before a save go through.
LoadStatus readCoefficient(QIODevice &device, const QLocale &locale, double *value)
{
    const std::optional<QByteArray> line = ReadFirstLine(device);
    if (!line)
        return LoadStatus::Unreadable;
    const std::optional<double> number = ParseNumber(QString::fromLocal8Bit(*line), FileNumberSymbols(locale));
    if (!number)
        return LoadStatus::NotNumeric;
    *value = *number;
    return LoadStatus::Loaded;
}

// What a file with these bytes would load as, if anything.
std::optional<double> valueOnLoad(QByteArray content, const QLocale &locale)
{
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    double value = 0;
    if (readCoefficient(buffer, locale, &value) != LoadStatus::Loaded)
        return std::nullopt;
    return value;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// QSaveFile replaces the file a link points to, through any chain of links,
// so that is where it writes; the same resolution as its own.
QFileInfo fileSavedTo(const QString &path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file;
}

// QSaveFile writes beside the file, under its name, a dot and six random
// ASCII letters, when the file system cannot hold an unnamed file; a save
// killed midway leaves that file behind.
bool isSaveLeftoverName(const QString &name, const QString &savedName)
{
    const QString prefix = savedName + u'.';
    return name.size() == prefix.size() + 6 && name.startsWith(prefix)
           && std::all_of(name.cbegin() + prefix.size(), name.cend(), isAsciiLetter);
}

// Leftovers younger than a minute may belong to a save still under way in
// another copy of the program. Links are never followed: a link named like a
// leftover is not one, and removing a name never touches a link's target.
void removeOldSaveLeftovers(const QFileInfo &saved)
{
    const QDateTime oldEnough = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList found =
        QDir(saved.path()).entryInfoList({saved.fileName() + QStringLiteral(".??????")},
                                         QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::CaseSensitive);
    for (const QFileInfo &entry : found) {
        if (isSaveLeftoverName(entry.fileName(), saved.fileName()) && entry.lastModified() < oldEnough)
            QFile::remove(entry.filePath());
    }
}

} // namespace

QString WithTrailingSeparator(const QString &dir)
{
    if (dir.endsWith(u'/') || dir.endsWith(u'\\'))
        return dir;
    return dir + u'/';
}

QString AppFolder()
{
    return WithTrailingSeparator(QCoreApplication::applicationDirPath());
}

CoefficientStore::CoefficientStore() : CoefficientStore(RunningProgramCoefficientLocation()) {}

CoefficientStore::CoefficientStore(const QString &folder) : CoefficientStore(CoefficientLocation{folder, {}, false}) {}

CoefficientStore::CoefficientStore(const CoefficientLocation &location)
    : m_savePath(WithTrailingSeparator(location.ownFolder) + QLatin1String(CoefficientFileName)),
      m_fallbackPath(location.fallbackFolder.isEmpty()
                         ? QString()
                         : WithTrailingSeparator(location.fallbackFolder) + QLatin1String(CoefficientFileName)),
      m_makeSaveFolder(location.makeOwnFolder), m_filePath(m_savePath)
{
}

CoefficientStore::LoadStatus CoefficientStore::Load_K_inf(const QLocale &locale)
{
    m_filePath = m_savePath;
    QFile file(m_filePath);
    LoadStatus opened = openRegularFile(file);
    if (opened == LoadStatus::Missing && !m_fallbackPath.isEmpty()) {
        m_filePath = m_fallbackPath;
        file.setFileName(m_filePath);
        opened = openRegularFile(file);
    }
    if (opened != LoadStatus::Loaded)
        return opened;
    return readCoefficient(file, locale, &m_kInf);
}

bool CoefficientStore::Save_K_inf(const QString &text, QString *whyNot, const QLocale &locale)
{
    const QString typed = TrimSpaces(text);
    const QByteArray content = typed.toLocal8Bit() + "\r\n";

    auto fail = [&](const QString &reason) {
        if (whyNot)
            *whyNot = reason;
        return false;
    };
    const std::optional<double> value = ParseNumber(typed, locale);
    if (!value || valueOnLoad(content, locale) != value)
        return fail(QStringLiteral("такую запись программа не прочитала бы обратно как то же число"));

    const QString folder = QFileInfo(m_savePath).path();
    if (m_makeSaveFolder && !QDir().mkpath(folder))
        return fail(QStringLiteral("не удаётся создать папку %1").arg(QDir::toNativeSeparators(folder)));
    removeOldSaveLeftovers(fileSavedTo(m_savePath));
    if (!WriteWholeFile(m_savePath, content, whyNot))
        return false;
    m_kInf = *value;
    m_filePath = m_savePath;
    return true;
}

QString CoefficientStore::K_inf_LabelText(const QLocale &locale) const
{
    return QStringLiteral("Коэф.инфляции: ") + DoubleToText(m_kInf, locale);
}
