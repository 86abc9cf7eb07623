#pragma once

#include <QList>

class BookBrowser;
class QAccessibleInterface;
class QTextFrame;
class QTextTable;

// The tables of the help page as a screen reader reads them: each a table
// of its rows and columns, a child of the page or of the cell that holds
// it, whose cells tell their row, column and text; the cells of a table's
// header rows are its columns' headers.

// The tables in the frame between the positions, not those within them.
QList<QTextTable *> TablesWithin(const QTextFrame *frame, int first, int last);

// The interface of a table of the page, for Qt's factory of interfaces:
// Qt keeps it, and its cells', until the table is gone with its page.
QAccessibleInterface *NewTableAccessible(BookBrowser *page, QTextTable *table);
