/*
 * Presents the tables of a rich-text page to screen readers as a tree of tables, cells and the
 * tables nested in those cells. NewTableAccessible wraps one QTextTable; its cell objects are made
 * on demand by cellAt, registered with Qt and kept by id until the table object goes. A cell
 * stores little more than its table, row and column, and looks up its text, rectangle and nested
 * tables in the document at each call. Parents are found by climbing the document's frames,
 * children by descending them, so the two directions must agree.
 */
#include "page_tables_accessible.h"

#include "book_browser.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleObject>
#include <QHash>
#include <QScrollBar>
#include <QStringList>
#include <QTextTable>
#include <optional>

// Collects the outermost tables lying wholly between first and last, both document positions.
// Ordinary frames are searched through, but a table found is not entered: its inner tables belong
// to its own cells and are reached from there.
QList<QTextTable *> TablesWithin(const QTextFrame *frame, int first, int last)
{
    QList<QTextTable *> tables;
    for (QTextFrame *child : frame->childFrames()) {
        if (child->firstPosition() < first || child->lastPosition() > last)
            continue;
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        else
            tables.append(TablesWithin(child, first, last));
    }
    return tables;
}

namespace {

// Where a part of the page's document shows, on the screen.
QRect onScreen(const BookBrowser *page, const QRectF &inDocument)
{
    // Layout rectangles count from the top of the document, so the scroll offset comes off before
    // mapping to the screen: a cell at y 500 on a page scrolled by 300 shows at y 200 of the
    // viewport.
    const QPoint scrolled(page->horizontalScrollBar()->value(), page->verticalScrollBar()->value());
    const QRect inView = inDocument.toAlignedRect().translated(-scrolled);
    return QRect(page->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

// Unites the boxes of the blocks and frames in the cell, so it covers the cell's content. The
// rectangle starts out null, which adds nothing to the union.
QRectF cellRect(const QTextTableCell &cell, QAbstractTextDocumentLayout *layout)
{
    QRectF rect;
    for (QTextFrame::iterator part = cell.begin(); !part.atEnd(); ++part) {
        rect |= part.currentFrame() ? layout->frameBoundingRect(part.currentFrame())
                                    : layout->blockBoundingRect(part.currentBlock());
    }
    return rect;
}

QList<QTextTable *> tablesInCell(const QTextTable *table, const QTextTableCell &cell)
{
    return TablesWithin(table, cell.firstPosition(), cell.lastPosition());
}

QAccessibleInterface *childTable(const QList<QTextTable *> &tables, int index)
{
    return index >= 0 && index < tables.size() ? QAccessible::queryAccessibleInterface(tables[index]) : nullptr;
}

int indexOfTable(const QList<QTextTable *> &tables, const QAccessibleInterface *child)
{
    // An interface without a table behind it, such as a cell whose object() is null, casts to a
    // null pointer; that is never in the list, so the result is -1.
    return child ? int(tables.indexOf(qobject_cast<QTextTable *>(child->object()))) : -1;
}

QAccessible::State readOnly()
{
    QAccessible::State state;
    state.readOnly = true;
    return state;
}

class TableAccessible;

// One table cell, identified by the row and column where it begins. It has no QObject, so Qt
// cannot find it by object; TableAccessible::cellAt registers it and hands out the same one again.
// Members that need the full TableAccessible are defined below that class.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    CellAccessible(TableAccessible *table, int row, int column) : m_table(table), m_row(row), m_column(column) {}

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override { return childTable(tables(), index); }
    int childCount() const override { return int(tables().size()); }
    int indexOfChild(const QAccessibleInterface *child) const override { return indexOfTable(tables(), child); }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell; }
    QAccessible::State state() const override { return readOnly(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return cell().columnSpan(); }
    int rowExtent() const override { return cell().rowSpan(); }
    QAccessibleInterface *table() const override;

private:
    QTextTable *textTable() const;
    QTextTableCell cell() const;
    bool isHeader() const;
    QList<QTextTable *> tables() const { return tablesInCell(textTable(), cell()); }

    // Not owned. The pointer stays good because the table's destructor deletes its cells.
    TableAccessible *const m_table;
    const int m_row;
    const int m_column;
};

class TableAccessible : public QAccessibleObject, public QAccessibleTableInterface
{
public:
    TableAccessible(BookBrowser *page, QTextTable *table) : QAccessibleObject(table), m_page(page) {}

    // Its cells go with it.
    ~TableAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    BookBrowser *page() const { return m_page; }
    // The constructor passes a QTextTable to the base class, which is what makes the static cast
    // valid.
    QTextTable *textTable() const { return static_cast<QTextTable *>(object()); }
    int headerRows() const { return textTable()->format().headerRowCount(); }

    QAccessible::Role role() const override { return QAccessible::Table; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override { return readOnly(); }
    QRect rect() const override
    {
        return onScreen(m_page, m_page->document()->documentLayout()->frameBoundingRect(textTable()));
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface *>(this) : nullptr;
    }

    // The page, or the cell of the table that holds it.
    QAccessibleInterface *parent() const override
    {
        // Climbs through plain frames until a table encloses this one. This mirrors TablesWithin,
        // so the cell returned here also counts this table among its children.
        for (QTextFrame *up = textTable()->parentFrame(); up; up = up->parentFrame()) {
            if (auto *outer = qobject_cast<QTextTable *>(up)) {
                const QTextTableCell holder = outer->cellAt(textTable()->firstPosition());
                QAccessibleInterface *outerTable = QAccessible::queryAccessibleInterface(outer);
                return outerTable && outerTable->tableInterface()
                           ? outerTable->tableInterface()->cellAt(holder.row(), holder.column())
                           : nullptr;
            }
        }
        return QAccessible::queryAccessibleInterface(m_page);
    }

    // Each cell once, row by row; one spanning several places is at its first.
    int childCount() const override { return int(places().size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= places().size())
            return nullptr;
        // Places hold the column as x and the row as y, hence the swapped order in the call.
        const QPoint place = places()[index];
        return cellAt(place.y(), place.x());
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Qt asks for a part's interface only of a part it may change.
        auto *part = const_cast<QAccessibleInterface *>(child);
        const QAccessibleTableCellInterface *cell = part ? part->tableCellInterface() : nullptr;
        // Cells of another table, an outer or nested one included, are turned away here, since
        // their row and column could match a place in this table too.
        if (!cell || cell->table() != this)
            return -1;
        return int(places().indexOf(QPoint(cell->columnIndex(), cell->rowIndex())));
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        const QTextTableCell cell = textTable()->cellAt(row, column);
        if (!cell.isValid())
            return nullptr;
        // The cell found reports its first row and column, so each position it covers leads to one
        // key and one object. In a table of 4 columns, a cell starting at row 2, column 1 and
        // spanning two columns gives 2 * 4 + 1 = 9 when asked for at column 1 or column 2.
        const qint64 key = qint64(cell.row()) * textTable()->columns() + cell.column();
        if (const auto known = m_cells.constFind(key); known != m_cells.cend())
            return QAccessible::accessibleInterface(*known);
        auto *made = new CellAccessible(const_cast<TableAccessible *>(this), cell.row(), cell.column());
        // Registering hands the object to Qt's cache; the id kept here is what the destructor
        // later uses to delete it.
        m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    int columnCount() const override { return textTable()->columns(); }
    int rowCount() const override { return textTable()->rows(); }
    // What the header rows say above the column.
    QString columnDescription(int column) const override
    {
        QStringList header;
        // The lower of the two counts is used, as the format's header count is set apart from the
        // number of rows. Header rows reading "Price" and "EUR" give "Price EUR".
        for (int row = 0; row < std::min(headerRows(), rowCount()); ++row) {
            if (QAccessibleInterface *cell = cellAt(row, column))
                header << cell->text(QAccessible::Name);
        }
        return header.join(u' ');
    }
    QString rowDescription(int) const override { return {}; }

    // Nothing of the page is selected cell by cell.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    // The column and row of each cell, found once: the page's tables do not change.
    const QList<QPoint> &places() const
    {
        if (!m_places) {
            m_places.emplace();
            for (int row = 0; row < rowCount(); ++row) {
                for (int column = 0; column < columnCount(); ++column) {
                    const QTextTableCell cell = textTable()->cellAt(row, column);
                    // A spanned position reports the cell's first row and column, not its own, and
                    // is skipped. With one cell across both columns of row 0 and two cells in row
                    // 1, the places are (0,0), (0,1) and (1,1), so childCount is 3.
                    if (cell.row() == row && cell.column() == column)
                        m_places->append(QPoint(column, row));
                }
            }
        }
        return *m_places;
    }

    BookBrowser *const m_page;
    // Mutable, like the places below, because the const queries fill it.
    mutable QHash<qint64, QAccessible::Id> m_cells; // by the place of each, made as they are asked for
    mutable std::optional<QList<QPoint>> m_places;
};

bool CellAccessible::isValid() const
{
    // With no object of its own, the cell is valid just as long as its table is.
    return m_table->isValid();
}

QAccessibleInterface *CellAccessible::parent() const
{
    return m_table;
}

QAccessibleInterface *CellAccessible::table() const
{
    return m_table;
}

QTextTable *CellAccessible::textTable() const
{
    return m_table->textTable();
}

QTextTableCell CellAccessible::cell() const
{
    return textTable()->cellAt(m_row, m_column);
}

bool CellAccessible::isHeader() const
{
    // Rows count from 0, so with one header row only cells starting in row 0 are headers.
    return m_row < m_table->headerRows();
}

// The cell's part of the page's text as a screen reader gets it.
QString CellAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name)
        return {};
    const QTextTableCell place = cell();
    // Document positions index straight into the spoken text, so that text must keep one character
    // for each position of the document. A cell from 12 to 17 yields the five characters starting
    // at 12; an empty cell, where both are equal, yields an empty string.
    return m_table->page()->spokenText().mid(place.firstPosition(), place.lastPosition() - place.firstPosition());
}

QRect CellAccessible::rect() const
{
    const BookBrowser *page = m_table->page();
    return onScreen(page, cellRect(cell(), page->document()->documentLayout()));
}

QList<QAccessibleInterface *> CellAccessible::columnHeaderCells() const
{
    QList<QAccessibleInterface *> headers;
    // A header cell names no headers of its own, not even from header rows above it.
    if (isHeader())
        return headers;
    for (int row = 0; row < std::min(m_table->headerRows(), m_table->rowCount()); ++row) {
        QAccessibleInterface *header = m_table->cellAt(row, m_column);
        // A header spanning several header rows comes back from cellAt as the same object each
        // time, so it is listed once.
        if (header && !headers.contains(header))
            headers.append(header);
    }
    return headers;
}

} // namespace

QAccessibleInterface *NewTableAccessible(BookBrowser *page, QTextTable *table)
{
    // The new object is neither stored nor registered here, unlike the cells, so the caller must
    // take charge of it.
    return new TableAccessible(page, table);
}
