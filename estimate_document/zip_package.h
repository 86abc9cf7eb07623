#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One file of a package, kept as it is (stored) or compressed.
struct PackageEntry {
    QString name;
    QByteArray bytes;
    bool stored = false;
};

// The zip archive of the entries, in their order, every one dated modified
// (local time; a date zip cannot hold is 1980-01-01): the same entries and
// date give the same bytes. Nothing when libzip fails.
std::optional<QByteArray> ZipPackage(const QList<PackageEntry> &entries, const QDateTime &modified);
