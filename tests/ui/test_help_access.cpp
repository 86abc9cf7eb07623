/*
 * Checks what a screen reader and a keyboard user get from the help window. The first group of
 * tests gives HTML to a bare BookBrowser and walks its QAccessible interfaces from the page to
 * tables and cells and back. The second opens the real window and looks at names, tab sizes and
 * the focus frame, the last by comparing grabs taken without and with the focus. Where a test
 * changes the application's font or palette, a guard puts it back for the next one.
 */
#include "book_browser.h"
#include "dark_palette.h"
#include "focus_ring.h"
#include "help_window.h"
#include "look.h"
#include "program_test.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// A paragraph, a table of two rows by two columns and a closing paragraph: text on both sides of
// the table lets the tests see where its separators begin and end.
const QString PriceTable = QStringLiteral("<p>Цены</p><table><tr><td>до 100</td><td>0,6</td></tr>"
                                          "<tr><td>свыше 100</td><td>0,5</td></tr></table><p>Конец</p>");

// The tables among the children of an accessible element, in order.
QList<QAccessibleInterface *> tablesOf(const QAccessibleInterface *parent)
{
    QList<QAccessibleInterface *> tables;
    for (int child = 0; child < parent->childCount(); ++child) {
        // A child may be null, so that is tested before its role. Tables nested in a cell aren't
        // reached, as the search goes one level down.
        if (QAccessibleInterface *found = parent->child(child); found && found->role() == QAccessible::Table)
            tables.append(found);
    }
    return tables;
}

// What a frame needs to be seen against what it covers; less than a text needs.
constexpr double FrameContrast = 3.0;

// The middle of each side of a ring of FocusRing::Width pixels just inside the rect.
QList<QPoint> ringSides(const QRect &rect)
{
    // With a width of 2, in is 1, so the top point is on row top() + 1. QRect's bottom() and
    // right() are the last row and column inside the rect, so the same step works from each side.
    const int in = FocusRing::Width / 2;
    const QPoint centre = rect.center();
    return {{centre.x(), rect.top() + in},
            {centre.x(), rect.bottom() - in},
            {rect.left() + in, centre.y()},
            {rect.right() - in, centre.y()}};
}

// Where on the window the ring of a control shows: around its current tab,
// for a tab bar; inside its viewport, for a list or the page.
QRect ringOnWindow(QWidget *control, QWidget *window)
{
    QWidget *surface = control;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        surface = area->viewport();
    QRect rect = surface->rect();
    if (auto *tabs = qobject_cast<QTabBar *>(control))
        rect = tabs->tabRect(tabs->currentIndex());
    // The rect so far is in the surface's coordinates; the grabs it is used on are of the whole
    // window.
    return rect.translated(surface->mapTo(window, QPoint(0, 0)));
}

} // namespace

class TestHelpAccess : public ProgramTest
{
    Q_OBJECT

public:
    TestHelpAccess() { runInTheFolder(); }

private slots:
    void pageIsReadAsADocumentWithItsCellsApart()
    {
        BookBrowser page(nullptr);
        page.setHtml(PriceTable);
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(&page);
        QVERIFY(spoken);
        QCOMPARE(spoken->role(), QAccessible::Document);
        QAccessibleTextInterface *text = spoken->textInterface();
        QVERIFY(text);
        const QString whole = text->text(0, text->characterCount());
        // Cells are parted by a tab and rows by a line break, so a price isn't run together with
        // its range, as in «до 1000,6».
        QVERIFY2(whole.contains(QStringLiteral("Цены\nдо 100\t0,6\nсвыше 100\t0,5\n")), qPrintable(whole));
        // The separators the document keeps inside must have been replaced, not passed on.
        for (const QChar separator : {QChar(0xfdd0), QChar(0xfdd1), QChar(QChar::ParagraphSeparator)})
            QVERIFY(!whole.contains(separator));
        QCOMPARE(spoken->text(QAccessible::Value), whole);
        QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Страница справочника"));
    }

    // A screen reader asks for parts of the text by the positions of the
    // document: a cell's text and the separator before it.
    void rangesOfThePageAreItsOwnPositions()
    {
        BookBrowser page(nullptr);
        page.setHtml(PriceTable);
        QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&page)->textInterface();
        const QTextCursor price = page.document()->find(QStringLiteral("0,6"));
        QVERIFY(!price.isNull());
        // One position before the price is its tab. This holds only if each separator is replaced
        // by one character; dropping or doubling one would shift the positions after it.
        QCOMPARE(text->text(price.selectionStart() - 1, price.selectionEnd()), QStringLiteral("\t0,6"));
        text->setSelection(0, price.selectionStart(), price.selectionEnd());
        QCOMPARE(page.textCursor().selectedText(), QStringLiteral("0,6"));
        // Ranges are cut to the text: -5 to 3 becomes 0 to 3, and an end 10 past the last
        // character stops at it.
        QCOMPARE(text->text(-5, 3), QStringLiteral("Цен"));
        QCOMPARE(text->text(text->characterCount() - 5, text->characterCount() + 10), QStringLiteral("Конец"));
    }

    void tablesAreReadAsTablesOfCells()
    {
        BookBrowser page(nullptr);
        page.setHtml(PriceTable);
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(&page);
        const QList<QAccessibleInterface *> tables = tablesOf(spoken);
        QCOMPARE(tables.size(), 1);
        QAccessibleInterface *table = tables.first();
        QCOMPARE(table->parent(), spoken);
        // Down and up the tree must agree and give the same interface objects, as the comparisons
        // are of pointers.
        QCOMPARE(spoken->child(spoken->indexOfChild(table)), table);
        QAccessibleTableInterface *grid = table->tableInterface();
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->columnCount(), 2);
        QCOMPARE(table->childCount(), 4);
        const QStringList texts{"до 100", "0,6", "свыше 100", "0,5"};
        for (int at = 0; at < texts.size(); ++at) {
            // Cells count along the rows: child 3 is row 1, column 1, «0,5».
            const int row = at / 2;
            const int column = at % 2;
            QAccessibleInterface *cell = grid->cellAt(row, column);
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), texts[at]);
            QAccessibleTableCellInterface *place = cell->tableCellInterface();
            QVERIFY(place);
            QCOMPARE(place->rowIndex(), row);
            QCOMPARE(place->columnIndex(), column);
            QCOMPARE(place->table(), table);
            QCOMPARE(cell->parent(), table);
            QCOMPARE(table->child(at), cell);
            QCOMPARE(table->indexOfChild(cell), at);
        }
        QVERIFY(!grid->cellAt(2, 0));
        // the document's text as it was
        QVERIFY(spoken->text(QAccessible::Value).contains(QStringLiteral("до 100\t0,6")));
    }

    // A table's header rows head its columns; a cell may span columns and hold a table of its own.
    void headersSpansAndTablesInCells()
    {
        BookBrowser page(nullptr);
        page.setHtml(QStringLiteral("<table><thead><tr><th>Площадь</th><th>Цена</th></tr></thead>"
                                    "<tr><td colspan=\"2\">Сверх таблицы</td></tr>"
                                    "<tr><td>до 100</td><td><table><tr><td>0,6</td><td>0,5</td></tr></table></td></tr>"
                                    "</table>"));
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(&page);
        const QList<QAccessibleInterface *> tables = tablesOf(spoken);
        QCOMPARE(tables.size(), 1); // the table in a cell is the cell's
        QAccessibleTableInterface *grid = tables.first()->tableInterface();
        // Two headers, one cell across both columns and two in the last row: five children in a
        // grid of six places.
        QCOMPARE(tables.first()->childCount(), 5);
        QAccessibleInterface *price = grid->cellAt(0, 1);
        QCOMPARE(price->role(), QAccessible::ColumnHeader);
        QCOMPARE(price->text(QAccessible::Name), QStringLiteral("Цена"));
        QCOMPARE(grid->columnDescription(1), QStringLiteral("Цена"));
        QAccessibleInterface *wide = grid->cellAt(1, 1);
        // Both places under the wide cell give the one cell, which reports the first column and an
        // extent of 2.
        QCOMPARE(wide, grid->cellAt(1, 0));
        QCOMPARE(wide->tableCellInterface()->columnIndex(), 0);
        QCOMPARE(wide->tableCellInterface()->columnExtent(), 2);
        QAccessibleInterface *holder = grid->cellAt(2, 1);
        QCOMPARE(holder->tableCellInterface()->columnHeaderCells(), QList<QAccessibleInterface *>{price});
        QCOMPARE(holder->childCount(), 1);
        QAccessibleInterface *inner = holder->child(0);
        QCOMPARE(inner->role(), QAccessible::Table);
        QCOMPARE(inner->parent(), holder);
        QCOMPARE(holder->indexOfChild(inner), 0);
        QCOMPARE(inner->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("0,6"));
        QCOMPARE(inner->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("0,5"));
    }

    void anotherPageHasTablesOfItsOwn()
    {
        BookBrowser page(nullptr);
        page.setHtml(PriceTable);
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(&page);
        QCOMPARE(tablesOf(spoken).size(), 1);
        // Asks for a cell before the page changes, so that anything kept for the old table would
        // be there to go stale.
        QVERIFY(tablesOf(spoken).first()->tableInterface()->cellAt(1, 1));
        page.setHtml(QStringLiteral("<p>Другая</p>"));
        // The browser's interface stays the same while the content changes under it, so the tables
        // have to be looked up anew.
        QVERIFY(tablesOf(spoken).isEmpty());
        page.setHtml(QStringLiteral("<table><tr><td>Третья</td></tr></table>"));
        const QList<QAccessibleInterface *> tables = tablesOf(spoken);
        QCOMPARE(tables.size(), 1);
        QCOMPARE(tables.first()->tableInterface()->rowCount(), 1);
        QCOMPARE(tables.first()->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Третья"));
    }

    void anotherPageIsReadAnew()
    {
        BookBrowser page(nullptr);
        page.setHtml(PriceTable);
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(&page);
        // Reads the text once before the change, so a remembered copy would show up below.
        QVERIFY(spoken->text(QAccessible::Value).contains(QStringLiteral("0,6")));
        page.setHtml(QStringLiteral("<p>Другая</p>"));
        QCOMPARE(spoken->text(QAccessible::Value), QStringLiteral("Другая"));
    }

    void everyFocusableControlHasAName()
    {
        HelpWindow *help = m_program->openHelp();
        // Descendants only, so each has a parent widget and the message below can name it.
        const QList<QWidget *> controls = help->findChildren<QWidget *>();
        for (QWidget *control : controls) {
            // The buttons in the fields take no focus, but are listed as buttons.
            if (control->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractButton *>(control))
                continue;
            QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control);
            QVERIFY(spoken);
            const QString what = QStringLiteral("%1 «%2» in %3")
                                     .arg(QLatin1String(control->metaObject()->className()), control->objectName(),
                                          control->parentWidget()->objectName());
            QVERIFY2(!spoken->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(what));
        }
    }

    // Whatever the user's font, the pane's tabs show whole.
    void paneTabsShowWhole_data()
    {
        QTest::addColumn<int>("points");
        for (const int points : {8, 12, 16})
            QTest::addRow("%d pt", points) << points;
    }

    void paneTabsShowWhole()
    {
        QFETCH(int, points);
        const QFont programFont = QApplication::font();
        // Set before the font is changed, so the old font returns even when a check ends the test
        // early.
        const auto restore = qScopeGuard([&programFont] { QApplication::setFont(programFont); });
        QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), points));
        // Opened after the font is set, so the window is laid out with it.
        HelpWindow *help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QTabBar *tabs = help->findChild<QTabWidget *>("helpPane")->tabBar();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            const QRect place = tabs->tabRect(tab);
            // Inside the bar means not scrolled or cut off; as wide as its text means not
            // shortened with dots.
            QVERIFY2(tabs->rect().contains(place), qPrintable(tabs->tabText(tab)));
            QVERIFY2(place.width() >= tabs->fontMetrics().horizontalAdvance(tabs->tabText(tab)),
                     qPrintable(tabs->tabText(tab)));
        }
        help->close();
        // Waits for the window to be gone before the settings file is removed, or closing could
        // write it again.
        QTRY_VERIFY(m_program->window()->findChildren<HelpWindow *>().isEmpty());
        // the place it kept at this font is not the next test's
        QFile::remove(m_settings + QStringLiteral("/velonara/velonara.conf"));
    }

    void focusShowsOnLightAndDarkSchemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        // Six controls under two schemes give twelve rows, such as «helpIndex, dark». The tab is
        // the page the pane is turned to before the control gets the focus.
        for (const bool dark : {false, true}) {
            const char *scheme = dark ? "dark" : "light";
            for (const auto &[tab, name] :
                 {std::pair(0, "helpContents"), std::pair(0, "helpPage"), std::pair(0, "helpPaneTabs"),
                  std::pair(1, "helpIndexFilter"), std::pair(1, "helpIndex"), std::pair(2, "helpSearchStart")})
                QTest::addRow("%s, %s", name, scheme) << dark << tab << QString::fromLatin1(name);
        }
    }

    void focusShowsOnLightAndDarkSchemes()
    {
        QFETCH(bool, dark);
        QFETCH(int, tab);
        QFETCH(QString, name);
        // The palette is in place before the window is built; the guard below restores the style's
        // own even when a check returns early.
        if (dark)
            QApplication::setPalette(DarkPalette());
        const auto lightAgain = qScopeGuard([] { QApplication::setPalette(QApplication::style()->standardPalette()); });
        HelpWindow *help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowActive(help));
        auto *pane = help->findChild<QTabWidget *>(QStringLiteral("helpPane"));
        // A control on a page of the pane that isn't shown can't take the focus, so its page comes
        // first.
        pane->setCurrentIndex(tab);
        QTabBar *tabs = pane->tabBar();
        QWidget *control = name == QLatin1String("helpPaneTabs") ? tabs : help->findChild<QWidget *>(name);
        QVERIFY(control);
        // The focus must start somewhere else, or the first grab would already have the ring. The
        // page serves, except when it is the control under test.
        QWidget *elsewhere = control == help->page() ? static_cast<QWidget *>(tabs) : help->page();
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
        const QRect ring = ringOnWindow(control, help);
        const QImage unfocused = help->grab().toImage();
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        // the ring stands out from what was there on every side
        const auto shown = [&] {
            // A new grab at each try, as the ring may be painted some time after the focus
            // arrives.
            const QImage focused = help->grab().toImage();
            for (const QPoint &at : ringSides(ring)) {
                // One weak side is enough to fail: the ring has to reach a contrast of 3.0 with
                // the earlier pixel at each of the four points.
                if (ContrastRatio(focused.pixelColor(at), unfocused.pixelColor(at)) < FrameContrast)
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(shown());
    }
};

QTEST_MAIN(TestHelpAccess)
#include "test_help_access.moc"
