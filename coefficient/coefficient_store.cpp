/*
 * Loads and saves a single number kept on the first line of a file, and remembers which file it
 * last turned to. Loading tries the own file, then the fallback, and passes the open file to
 * readCoefficient. Saving runs the bytes it is about to write through that same function first, so
 * a text that would load differently is refused before the disk is touched.
 */
#include "coefficient_store.h"

#include "first_line.h"
#include "numeric_text.h"
#include "regular_file.h"
#include "whole_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using LoadStatus = CoefficientStore::LoadStatus;

LoadStatus openRegularFile(QFile &file)
{
    // Something that exists but is not a regular file counts as Unreadable, not Missing, so it
    // does not bring in the fallback.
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
    // The value is written just before Loaded is returned; on the other results the caller's
    // number is untouched.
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

} // namespace

CoefficientStore::CoefficientStore() : CoefficientStore(RunningProgramCoefficientLocation())
{
}

CoefficientStore::CoefficientStore(const QString &folder) : CoefficientStore(CoefficientLocation{folder, {}, false})
{
}

// m_filePath copies m_savePath, which works because m_savePath is declared before it in the class.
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
    // Each load starts again from the own file, so one created since the last load takes over from
    // the fallback.
    m_filePath = m_savePath;
    QFile file(m_filePath);
    LoadStatus opened = openRegularFile(file);
    // An own file that is unreadable or holds no number is reported as such; the fallback does not
    // hide it.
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
    // The local encoding may not hold every character typed; the check below compares what these
    // very bytes would load as.
    const QByteArray content = typed.toLocal8Bit() + "\r\n";

    auto fail = [&](const QString &reason) {
        if (whyNot)
            *whyNot = reason;
        return false;
    };
    const std::optional<double> value = ParseNumber(typed, locale);
    // If the text is 1234 under the locale but its line would load as 1.234, the save is refused.
    // A line that loads as nothing differs from any value too.
    if (!value || valueOnLoad(content, locale) != value)
        return fail(QStringLiteral("такую запись программа не прочитала бы обратно как то же число"));

    const QString folder = QFileInfo(m_savePath).path();
    QString folderWhyNot;
    // The folder is made after the text has passed, so a refused text leaves no new folder behind.
    if (m_makeSaveFolder && !MakeFolderPath(folder, &folderWhyNot))
        return fail(
            QStringLiteral("не удаётся создать папку %1: %2").arg(QDir::toNativeSeparators(folder), folderWhyNot));
    if (!WriteWholeFile(m_savePath, content, whyNot))
        return false;
    // Changed only once the write has succeeded, so memory and file stay in step; filePath now
    // names the own file even if the fallback was loaded before.
    m_kInf = *value;
    m_filePath = m_savePath;
    return true;
}

QString CoefficientStore::K_inf_LabelText(const QLocale &locale) const
{
    return QStringLiteral("Коэф.инфляции: ") + DoubleToText(m_kInf, locale);
}
