#pragma once

#include <QString>
#include <QStringList>

// The reference book's file.
inline const QString HelpFileName = QStringLiteral("Spravochnik.chm");

// Where the book is looked for, in order, as a help system resolves a bare
// file name: the program's folder, then the current one, each once.
QStringList HelpFolders();

// The book in the first of folders that holds the file; empty when none does.
QString FindHelpFile(const QStringList &folders);
