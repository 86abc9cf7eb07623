#include "coefficient_store.h"

#include "first_line.h"
#include "numeric_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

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

CoefficientStore::CoefficientStore(const QString &folder)
    : m_filePath(WithTrailingSeparator(folder) + QLatin1String(CoefficientFileName))
{
}

CoefficientStore::LoadStatus CoefficientStore::Load_K_inf(const QLocale &locale)
{
    QFile file(m_filePath);
    if (!file.exists())
        return LoadStatus::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return LoadStatus::Unreadable;
    const std::optional<QByteArray> line = ReadFirstLine(file);
    if (!line)
        return LoadStatus::Unreadable;
    const std::optional<double> value = ParseNumber(QString::fromLocal8Bit(*line), locale);
    if (!value)
        return LoadStatus::NotNumeric;
    m_kInf = *value;
    return LoadStatus::Loaded;
}

bool CoefficientStore::Save_K_inf(const QString &text, QString *whyNot, const QLocale &locale)
{
    const QString typed = TrimSpaces(text);
    const QByteArray content = typed.toLocal8Bit() + "\r\n";

    QSaveFile file(m_filePath);
    auto fail = [&](const QString &reason) {
        file.cancelWriting();
        if (whyNot)
            *whyNot = reason;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(content) != content.size())
        return fail(file.errorString());
    // commit() may report success after a failed buffered write on a full
    // disk, leaving an empty file behind; flush first and check it.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (!file.commit())
        return fail(file.errorString());
    m_kInf = TextToDouble(typed, locale);
    return true;
}

QString CoefficientStore::K_inf_LabelText(const QLocale &locale) const
{
    return QStringLiteral("Коэф.инфляции: ") + DoubleToText(m_kInf, locale);
}
