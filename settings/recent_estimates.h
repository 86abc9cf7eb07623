#pragma once

#include "user_settings.h"

#include <QString>
#include <QStringList>

// The estimate files opened or saved last, newest first, as «Файл →
// Недавние сметы» lists them: at most MostRecentEstimates absolute paths,
// each taking at most LongestRecentPathBytes in the settings. Whatever else the settings hold
// under their key is left out on reading.
QStringList ReadRecentEstimates(const QString &path = UserSettingsPath());

// The list with path first, once, the oldest dropped past the limit; a
// path too long to be kept is not added.
QStringList WithRecentEstimate(QStringList recent, const QString &path);

// Writes the list as ReadRecentEstimates reads it back; a settings file
// that could not be read, or has no room left, is not written over.
bool WriteRecentEstimates(const QStringList &recent, QString *whyNot, const QString &path = UserSettingsPath());
