#pragma once

#include "estimate_job.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <optional>

// The смета file: a job in JSON, UTF-8, as the README describes it. Its
// numbers are the texts the user typed, read under the same locale as the
// window reads them, so a file is opened under the locale it was saved in.

inline constexpr char EstimateFileSuffix[] = "smeta";
inline constexpr char EstimateFormatName[] = "velonara-estimate";
inline constexpr int EstimateFormatVersion = 1;
// The largest job the program may hold, every text at its limit, takes
// under 4 MB; no file of another program of that size is opened.
inline constexpr qint64 MaxEstimateFileBytes = 4 * 1024 * 1024;

struct EstimateFileRead {
    std::optional<EstimateJob> job;
    QString notice; // why there is no job, naming the file; empty when there is one
};

// Reads the file at path only when it is a regular file, without waiting
// on it, up to MaxEstimateFileBytes. The job is as saved: its prices are
// never made again. Fields the program does not know are kept in the job,
// to be written back.
EstimateFileRead ReadEstimateFile(const QString &path, const QLocale &locale = QLocale());

// The same for a file's bytes; shownName names the file in the notice.
EstimateFileRead ParseEstimateFile(const QByteArray &bytes, const QString &shownName,
                                   const QLocale &locale = QLocale());

// The file's bytes: indented for reading, or compact when indented they
// would pass MaxEstimateFileBytes; nothing when even compact they would.
std::optional<QByteArray> EstimateFileBytes(const EstimateJob &job, const QLocale &locale = QLocale());

// Replaces the file at path whole, or leaves it as it was and says why in
// WriteFailureReason's words.
bool WriteEstimateFile(const QString &path, const EstimateJob &job, QString *whyNot, const QLocale &locale = QLocale());
