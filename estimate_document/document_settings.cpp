#include "document_settings.h"

#include "user_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <array>

namespace {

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

RememberedRead ReadRememberedValues(const QString &path)
{
    RememberedRead read;
    const std::unique_ptr<QSettings> settings = OpenUserSettings(path, &read.problem);
    if (!settings)
        return read;
    for (const Key &key : HeaderKeys)
        read.values.header.*key.field = boundedText(*settings, QLatin1String(key.name));
    read.values.folder = boundedText(*settings, FolderKey);
    return read;
}

bool WriteRememberedValues(const RememberedValues &values, QString *whyNot, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Opened as for reading: QSettings reads the file before it writes it.
    const std::unique_ptr<QSettings> settings = OpenUserSettings(path, whyNot);
    if (!settings)
        return false;
    for (const Key &key : HeaderKeys)
        settings->setValue(QLatin1String(key.name), values.header.*key.field);
    settings->setValue(FolderKey, values.folder);
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return true;
    if (whyNot)
        *whyNot = QStringLiteral("файл %1 недоступен для записи").arg(QDir::toNativeSeparators(path));
    return false;
}
