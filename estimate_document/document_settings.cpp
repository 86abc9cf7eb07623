#include "document_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <array>

namespace {

constexpr qint64 LargestFile = 64 * 1024;
constexpr qsizetype LongestValue = 1000;

struct Key {
    const char *name;
    QString EstimateHeader::*field;
};

const std::array<Key, 6> HeaderKeys{{
    {"estimate/object", &EstimateHeader::object},
    {"estimate/designer", &EstimateHeader::designer},
    {"estimate/customer", &EstimateHeader::customer},
    {"estimate/head", &EstimateHeader::head},
    {"estimate/chiefEngineer", &EstimateHeader::chiefEngineer},
    {"estimate/compiler", &EstimateHeader::compiler},
}};
const QString FolderKey = QStringLiteral("estimate/folder");

QString boundedText(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    QString text;
    if (value.typeId() == QMetaType::QString)
        text = value.toString();
    else if (value.typeId() == QMetaType::QStringList) // a hand-written line with commas
        text = value.toStringList().join(QStringLiteral(", "));
    return text.size() <= LongestValue ? text : QString();
}

} // namespace

QString RememberedValuesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Velonara/velonara.conf");
}

RememberedRead ReadRememberedValues(const QString &path)
{
    RememberedRead read;
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        return read;
    const QString shown = QDir::toNativeSeparators(path);
    // QSettings would open a FIFO and wait on it, and read a file of any size.
    if (!file.isFile()) {
        read.problem = QStringLiteral("%1 не является обычным файлом").arg(shown);
        return read;
    }
    if (file.size() > LargestFile) {
        read.problem = QStringLiteral("файл %1 больше %2 КБ").arg(shown).arg(LargestFile / 1024);
        return read;
    }
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        read.problem = QStringLiteral("файл %1 не удаётся прочитать").arg(shown);
        return read;
    }
    for (const Key &key : HeaderKeys)
        read.values.header.*key.field = boundedText(settings, QLatin1String(key.name));
    read.values.folder = boundedText(settings, FolderKey);
    return read;
}

bool WriteRememberedValues(const RememberedValues &values, QString *whyNot, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings settings(path, QSettings::IniFormat);
    for (const Key &key : HeaderKeys)
        settings.setValue(QLatin1String(key.name), values.header.*key.field);
    settings.setValue(FolderKey, values.folder);
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    if (whyNot)
        *whyNot = QStringLiteral("файл %1 недоступен для записи").arg(QDir::toNativeSeparators(path));
    return false;
}
