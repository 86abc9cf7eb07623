#pragma once

#include <QString>

inline const QString ReferenceTitle = QStringLiteral("Справочник базовых цен");

// The reference of base prices made from the program's own tables, as a
// page: the bands with the three prices each, and the rule above the last
// band. The note, if any, stands on a line above the table.
QString BuiltInReferenceHtml(const QString &note);
