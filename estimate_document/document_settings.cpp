#include "document_settings.h"

#include "settings_writer.h"
#include "user_settings.h"

#include <QSettings>
#include <algorithm>
#include <array>

namespace {

// Longer than any name of an object or a firm on a title page.
constexpr qsizetype LongestValue = 1000;

struct Key {
    const char *name;
    QString EstimateHeader::*field;
};

// The firm's lines only: the object and the customer are the job's, kept in
// its file.
constexpr std::array<Key, 4> HeaderKeys{{
    {"estimate/designer", &EstimateHeader::designer},
    {"estimate/head", &EstimateHeader::head},
    {"estimate/chiefEngineer", &EstimateHeader::chiefEngineer},
    {"estimate/compiler", &EstimateHeader::compiler},
}};
// What an earlier version remembered of the job, let go once the window
// remembers again, so that no client's name stays behind.
constexpr std::array<const char *, 2> JobKeys{"estimate/object", "estimate/customer"};
const QString FolderKey = QStringLiteral("estimate/folder");
const QString FormatKey = QStringLiteral("estimate/format");

// The most one value's line takes: its key, "=", quotes, a type's name
// around it, the line's end, and its text.
constexpr qint64 MostBytesOfAValue = 40 + LongestValue * MostBytesPerCharacter;
// A format is named by its suffix.
constexpr qsizetype LongestFormat = 8;
// All the values, the format's short line and their section's title.
constexpr qint64 MostBytesWritten = (qint64(HeaderKeys.size()) + 1) * MostBytesOfAValue + 40 + LongestFormat + 40;
// A file the program wrote alone, the help window's place and the recent
// estimates in it too, leaves room for any of the three to be written
// again, and so always reads back.
constexpr qint64 MostBytesOfAll = MostBytesWritten + RoomForWindowPlaces + RoomForRecentEstimates;
static_assert(MostBytesOfAll + std::max({MostBytesWritten, RoomForWindowPlaces, RoomForRecentEstimates})
              <= LargestSettingsFile);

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

// A header line as long as it may be read back, not cut inside a character
// written as a pair of surrogates.
QString boundedHeaderLine(const QString &text)
{
    if (text.size() <= LongestValue)
        return text;
    QString kept = text.left(LongestValue);
    if (kept.back().isHighSurrogate())
        kept.chop(1);
    return kept;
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
    read.values.format = boundedText(*settings, FormatKey).left(LongestFormat);
    return read;
}

bool WriteRememberedValues(const RememberedValues &values, QString *whyNot, const QString &path)
{
    const std::unique_ptr<QSettings> settings = OpenUserSettingsToWrite(path, whyNot, MostBytesWritten);
    if (!settings)
        return false;
    for (const Key &key : HeaderKeys)
        settings->setValue(QLatin1String(key.name), boundedHeaderLine(values.header.*key.field));
    for (const char *key : JobKeys)
        settings->remove(QLatin1String(key));
    // A folder cut short would be another folder: one too long is not remembered.
    settings->setValue(FolderKey, values.folder.size() <= LongestValue ? values.folder : QString());
    settings->setValue(FormatKey, values.format.left(LongestFormat));
    return SaveUserSettings(*settings, whyNot);
}
