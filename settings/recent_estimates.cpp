/*
 * Keeps the list of recent estimates under one settings key. Reading, adding and writing all go
 * through the same filter, so what a settings file holds and what a caller passes in meet the same
 * limits. Adding changes only the list in memory, and writing stores it.
 */
#include "recent_estimates.h"

#include "settings_writer.h"

#include <QDir>
#include <QVariant>

namespace {

const QString RecentKey = QStringLiteral("estimate/recentFiles");

bool mayBeKept(const QString &path)
{
    // Length counts as written: '/' and 400 Cyrillic letters make 1 + 800 = 801 bytes, one too
    // many.
    return !path.isEmpty() && MostBytesWrittenFor(path) <= LongestRecentPathBytes && QDir::isAbsolutePath(path);
}

// At most the limit of the paths that may be kept, each once, in order.
QStringList bounded(const QStringList &paths)
{
    QStringList kept;
    for (const QString &path : paths) {
        if (kept.size() == MostRecentEstimates)
            break;
        if (mayBeKept(path) && !kept.contains(path))
            kept.append(path);
    }
    return kept;
}

} // namespace

QStringList ReadRecentEstimates(const QString &path)
{
    const std::unique_ptr<QSettings> settings = OpenUserSettings(path, nullptr);
    if (!settings)
        return {};
    const QVariant value = settings->value(RecentKey);
    // QSettings reads a list of one path back from an INI file as a plain string.
    if (value.typeId() == QMetaType::QString)
        return bounded({value.toString()});
    if (value.typeId() == QMetaType::QStringList)
        return bounded(value.toStringList());
    return {};
}

QStringList WithRecentEstimate(QStringList recent, const QString &path)
{
    // Put first before filtering, so an older copy of the same path is the one dropped.
    recent.prepend(path);
    return bounded(recent);
}

bool WriteRecentEstimates(const QStringList &recent, QString *whyNot, const QString &path)
{
    const std::unique_ptr<QSettings> settings = OpenUserSettingsToWrite(path, whyNot, RoomForRecentEstimates);
    if (!settings)
        return false;
    settings->setValue(RecentKey, bounded(recent));
    return SaveUserSettings(*settings, whyNot);
}
