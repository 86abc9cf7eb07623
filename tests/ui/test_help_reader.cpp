// The help window as a reader of the fixture books: contents, index, search,
// history, and the window's own keys, place and size.
#include "book_browser.h"
#include "book_client.h"
#include "help_panes.h"
#include "help_window.h"
#include "program_test.h"
#include "window_placement.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

// Longer than ctest lets a test run: an answer waited for so long never comes.
constexpr int WholeTestMilliseconds = 10 * 60 * 1000;

// The tree's items as "name" lines, indented two blanks a level, with "→ path" for those with a page.
QStringList outline(QTreeWidget *tree)
{
    QStringList lines;
    // The iterator visits an item before its children, collapsed or not, so the lines come in
    // reading order without expanding the tree.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Depth is the number of ancestors: «Другие страницы» lies under «Ещё», itself under
        // «Цены», which gives 2 and so four blanks.
        int depth = 0;
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        const QString path = (*it)->data(0, Qt::UserRole).toString();
        lines << QString(2 * depth, u' ') + (*it)->text(0)
                     + (path.isEmpty() ? QString() : QStringLiteral(" → ") + path);
    }
    return lines;
}

// Texts of the rows that are not hidden, in list order. Counting rows alone would not do, as a
// filter may hide items and still keep them in the list.
QStringList shownItems(QListWidget *list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row) {
        if (!list->item(row)->isHidden())
            items << list->item(row)->text();
    }
    return items;
}

// One "title: hits" string for each top-level row, in the order displayed, so that a comparison
// checks the ranking as well as the counts.
QStringList resultRows(QTreeWidget *results)
{
    QStringList rows;
    for (int i = 0; i < results->topLevelItemCount(); ++i)
        rows << results->topLevelItem(i)->text(0) + QStringLiteral(": ") + results->topLevelItem(i)->text(1);
    return rows;
}

} // namespace

class TestHelpReader : public ProgramTest
{
    Q_OBJECT

public:
    TestHelpReader()
    {
        newSettingsEachTest();
        runInTheFolder();
    }

private slots:
    void contentsShowTheBooksTreeAndFollowThePage()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QCOMPARE(help->windowTitle(), QStringLiteral("Справочник базовых цен")); // the book's own, in cp1251
        auto *tree = help->findChild<QTreeWidget *>("helpContents");
        QVERIFY(tree->isVisible());
        // cp1251 names, nesting and order as in the book; a folder without a page
        QCOMPARE(outline(tree), QStringList({
                                    "Второй раздел → /page2.htm",
                                    "Начальная страница → /index.htm",
                                    "Цены",
                                    "  Таблица цен → /prices.htm",
                                    "  Страница в windows-1251 → /cp1251.htm",
                                    "  Ещё",
                                    "    Другие страницы → /links.htm",
                                }));
        // The first page opened is /index.htm, and the tree selects its item although another one
        // stands above it.
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Начальная страница"));

        // The third top-level item is the folder «Цены», and its first child is «Таблица цен».
        QTreeWidgetItem *prices = tree->topLevelItem(2)->child(0);
        // An item under a collapsed parent has no visible rectangle, so without this the click
        // below would have nothing to land on.
        tree->expandAll();
        // visualItemRect() is in the viewport's coordinates, hence the click goes to the viewport
        // and not to the tree itself.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(prices).center());
        QCOMPARE(help->page()->source().path(), QStringLiteral("/prices.htm"));
        QVERIFY(help->page()->toPlainText().contains(QStringLiteral("свыше 100 до 200"))); // the page's table

        // Here the page changes without the tree being touched, which proves that the selection
        // follows the page and not just the click.
        help->page()->backward();
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Начальная страница"));
        QVERIFY(!help->findChild<QLabel *>("helpNoContents")->isVisible());
    }

    void indexFiltersAsTypedAndOffersEachPageOfAKeyword()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        // A widget has focus only in the active window, so the hasFocus() check below needs this
        // wait.
        QTRY_VERIFY(help->isActiveWindow());
        auto *pane = help->findChild<QTabWidget *>("helpPane");
        // Tab 1 is the index and tab 2 the search; the contents are in front when the window
        // opens.
        pane->setCurrentIndex(1);
        auto *filter = help->findChild<QLineEdit *>("helpIndexFilter");
        auto *list = help->findChild<QListWidget *>("helpIndex");
        // The order is not alphabetical: «цены» stands before «начало».
        QCOMPARE(shownItems(list), QStringList({"адресная система", "второй", "цены", "начало"}));
        QVERIFY(filter->hasFocus());

        // Capitals typed against the lower-case «второй»: the filter ignores case.
        TypeInto(filter, QStringLiteral("ВТО"));
        QCOMPARE(shownItems(list), QStringList({"второй"}));
        // One row is left and its keyword leads to one page, so Return opens that page without a
        // menu.
        QTest::keyClick(filter, Qt::Key_Return);
        QCOMPARE(help->page()->source().path(), QStringLiteral("/page2.htm"));

        TypeInto(filter, QStringLiteral("цен"));
        QCOMPARE(shownItems(list), QStringList({"цены"}));
        QStringList offered;
        // «цены» leads to two pages, so Return brings up a menu. The answer has to be registered
        // before the key press that causes it. The answer also fills the local list through its
        // pointer, which is why the test waits for answered() before reading it.
        m_program->boxes().expect(ModalBoxes::chooseMenuItem(QStringLiteral("Страница в windows-1251"), &offered));
        QTest::keyClick(filter, Qt::Key_Return);
        QTRY_COMPARE(m_program->boxes().answered(), 1);
        QCOMPARE(offered, QStringList({"Таблица цен", "Страница в windows-1251"}));
        QTRY_COMPARE(help->page()->source().path(), QStringLiteral("/cp1251.htm"));

        TypeInto(filter, QStringLiteral("нет такого"));
        QVERIFY(shownItems(list).isEmpty());
        QTest::keyClick(filter, Qt::Key_Return); // nothing to open
        QCOMPARE(help->page()->source().path(), QStringLiteral("/cp1251.htm"));
    }

    void searchFindsEveryPageCaseAndYoBlind_data()
    {
        // The results are written as resultRows() gives them, "title: hits", best page first.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("status");
        // The two hits are spelt «Ёмкость» and «емкость» in the page, so neither the case nor the
        // dots may matter.
        QTest::newRow("ё typed, е and Ё in the page")
            << "ёмкость" << QStringList{"Таблица цен: 2"} << "Найдено страниц: 1.";
        QTest::newRow("capitals") << "ЕМКОСТЬ" << QStringList{"Таблица цен: 2"} << "Найдено страниц: 1.";
        // The pages come by falling number of hits, 5, 3, then 1; the three pages with one hit
        // each are expected in the order of their titles.
        QTest::newRow("all words, most hits first")
            << "page" << QStringList{"Other pages: 5", "Base prices: 3", "Heavy: 1", "Outside: 1", "Second: 1"}
            << "Найдено страниц: 5.";
        // «таблице» finds «Таблица» too
        QTest::newRow("two words") << "адресная таблице" << QStringList{"Таблица цен: 3"} << "Найдено страниц: 1.";
        // When no page has every word, the pages with some of them are still listed, and the
        // status says that the match is partial.
        QTest::newRow("one word missing") << "адресная лифт" << QStringList{"Таблица цен: 1"}
                                          << "Найдено страниц: 1, но ни на одной нет всего, что искали.";
        QTest::newRow("no word found") << "лифт эскалатор" << QStringList{} << "Ничего не найдено.";
    }

    void searchFindsEveryPageCaseAndYoBlind()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, results);
        QFETCH(QString, status);
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        // search() returns right after pressing Return, and the results are read with no further
        // wait, so a search on a ready index must finish within the key press.
        search(help, query);
        QCOMPARE(resultRows(help->findChild<QTreeWidget *>("helpSearchResults")), results);
        QCOMPARE(help->findChild<QLabel *>("helpSearchStatus")->text(), status);
    }

    // Enter on the «Найти» button presses it, as in any dialog.
    void enterOnFindSearches()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        help->findChild<QTabWidget *>("helpPane")->setCurrentIndex(2);
        // Before the index is ready a search would be put off, and the results checked below would
        // still be missing.
        QTRY_VERIFY(help->findChild<QLabel *>("helpSearchStatus")->text().startsWith(QStringLiteral("Поиск готов.")));
        TypeInto(help->findChild<QLineEdit *>("helpSearchText"), QStringLiteral("емкость"));
        auto *find = help->findChild<QPushButton *>("helpSearchStart");
        // A QPushButton takes Return only when it is default or auto-default, and auto-default is
        // on by itself only inside a QDialog. In other windows the key has to be provided for,
        // which is what this test guards.
        find->setFocus();
        QTest::keyClick(find, Qt::Key_Return); // before the search as one types would start
        QCOMPARE(resultRows(help->findChild<QTreeWidget *>("helpSearchResults")).size(), 1);
    }

    void foundPageShowsItsHitsAndF3VisitsThem()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        search(help, QStringLiteral("емкость"));
        auto *results = help->findChild<QTreeWidget *>("helpSearchResults");
        results->setFocus();
        // Return on a result opens its page, marks the hits of the query and selects the first of
        // them.
        QTest::keyClick(results, Qt::Key_Return);
        BookBrowser *page = help->page();
        QCOMPARE(page->source().path(), QStringLiteral("/prices.htm"));
        QCOMPARE(page->markCount(), 2);
        QCOMPARE(page->textCursor().selectedText(), QStringLiteral("Ёмкость"));
        // The key goes to the window while the focus was last put on the results, so F3 must work
        // without the page having the focus.
        QTest::keyClick(help, Qt::Key_F3);
        QCOMPARE(page->textCursor().selectedText(), QStringLiteral("емкость"));
        QTest::keyClick(help, Qt::Key_F3); // from the top again
        QCOMPARE(page->textCursor().selectedText(), QStringLiteral("Ёмкость"));
        // Going back from the first hit wraps round to the last one, just as going forward from
        // the last came to the first.
        QTest::keyClick(help, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(page->textCursor().selectedText(), QStringLiteral("емкость"));

        // another page, chosen elsewhere, is not marked
        help->findChild<QAction *>("helpHome")->trigger();
        QCOMPARE(page->markCount(), 0);
    }

    void foundPageWithMoreHitsThanMarkedSaysHowMany()
    {
        // The window belongs to this test, which deletes it at the end. Should a check fail
        // earlier, its parent, the program's main window, still owns it.
        HelpWindow *help = openStandInBook(QStringLiteral("many-hits"));
        QVERIFY(help);
        search(help, QStringLiteral("цена"));
        auto *results = help->findChild<QTreeWidget *>("helpSearchResults");
        // value(0) gives an empty string when there are no rows, so a search that found nothing
        // fails the comparison instead of reading past the end. Taking the last section keeps a
        // title that contains ": " from being mistaken for the count.
        QCOMPARE(resultRows(results).value(0).section(QStringLiteral(": "), -1), QStringLiteral("3000"));
        // the count shows whole
        QVERIFY(results->columnWidth(1) >= static_cast<QAbstractItemView *>(results)->sizeHintForColumn(1));
        results->setFocus();
        QTest::keyClick(results, Qt::Key_Return);
        // Marking stops at 1000 hits, while the result row and the status bar still give the full
        // 3000.
        QCOMPARE(help->page()->markCount(), 1000);
        QCOMPARE(help->statusBar()->currentMessage(),
                 QStringLiteral("Совпадений на странице: 3000; отмечены первые 1000."));
        help->findChild<QAction *>("helpHome")->trigger(); // the page chosen elsewhere: nothing to say
        QVERIFY(help->statusBar()->currentMessage().isEmpty());
        delete help;
    }

    void searchIsPreparedInTheBackground()
    {
        // The last page is held back until openSlowBooksLastPage(), so the index stays unfinished
        // for as long as the checks below need it to.
        HelpWindow *help = openSlowBook();
        QVERIFY(help);
        help->findChild<QTabWidget *>("helpPane")->setCurrentIndex(2);
        auto *status = help->findChild<QLabel *>("helpSearchStatus");
        QTRY_VERIFY2(status->text().startsWith(QStringLiteral("Поиск готовится: прочитано страниц ")),
                     qPrintable(status->text()));
        // The book has 41 pages, and the search at the end finds the word on 40 of them.
        QVERIFY(status->text().contains(QStringLiteral(" из 41…")));
        // the window answers meanwhile, and a search asked for now waits for the index
        auto *field = help->findChild<QLineEdit *>("helpSearchText");
        TypeInto(field, QStringLiteral("слово"));
        // The index is not ready, so this query is kept and announced as waiting; it runs later
        // without another key press.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY2(status->text().endsWith(QStringLiteral("Поиск начнётся, как только всё будет готово.")),
                 qPrintable(status->text()));
        openSlowBooksLastPage();
        // The held page, the rest of the index and the waiting query all have to finish here, so
        // the wait is a minute instead of the five seconds QTRY_COMPARE allows.
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Найдено страниц: 40."), 60000);
        delete help;
    }

    // The last page never comes: closing must not wait for it.
    void closingWhilePreparingEndsAtOnce()
    {
        HelpWindow *help = openSlowBook();
        QVERIFY(help);
        auto *status = help->findChild<QLabel *>("helpSearchStatus");
        // The window must be caught while its reader is still at work; once the total is shown,
        // preparation is under way.
        QTRY_VERIFY(status->text().contains(QStringLiteral(" из 41…")));
        // Nothing opens the gate in this test and an answer may take ten minutes, so a destructor
        // that waited for the reader would hang here visibly.
        delete help;
    }

    void searchSaysWhichPagesItLeftOutAndWhy_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("status");
        QTest::newRow("beyond the window's limits")
            << QStringLiteral(HELP_BOOK)
            << "Поиск готов. Не вошло в поиск страниц: 3 — они слишком велики или сложны, чтобы их показать.";
        QTest::newRow("more pages than listed")
            << "unlisted-pages"
            << "Поиск готов. Не вошло в поиск страниц: 2 — перечень страниц книги длиннее, чем принимает окно справки.";
        QTest::newRow("page list too long to take")
            << "huge-page-list"
            << "Поиск готов. Перечень страниц книги не прочитан (программа чтения справки ответила неверно): "
               "искать не в чем.";
        QTest::newRow("every page") << QStringLiteral(BOOK_WITHOUT_CONTENTS) << "Поиск готов.";
    }

    void searchSaysWhichPagesItLeftOutAndWhy()
    {
        QFETCH(QString, book);
        QFETCH(QString, status);
        // Owns the window only when the test made it itself. A window from openHelp() is left to
        // the program, so the plain pointer below serves both cases. The destructor takes the
        // window off its parent, so it is not deleted twice.
        std::unique_ptr<HelpWindow> standIn;
        HelpWindow *help = nullptr;
        if (book.endsWith(QLatin1String(".chm"))) {
            UseBook(m_dir->path(), book);
            help = m_program->openHelp();
        } else {
            standIn.reset(openStandInBook(book));
            help = standIn.get();
        }
        QVERIFY(help);
        // Preparation runs in the background, so the status passes through progress texts first;
        // the wait ends when the final one matches exactly.
        QTRY_COMPARE(help->findChild<QLabel *>("helpSearchStatus")->text(), status);
    }

    void longIndexAndContentsStayWithinTheirPanes()
    {
        // 32 levels of parents of 1000 characters each, shared, and 19,960 keywords under them.
        const QString parentName(SitemapLimits::MaxTextLength, u'р');
        // One parent for each depth from 0 to MaxDepth - 1, then the keywords at MaxDepth, so each
        // keyword has the whole chain above it. With 32 levels that makes 32 + 19,960 = 19,992
        // entries.
        QList<SitemapEntry> entries;
        for (int depth = 0; depth < SitemapLimits::MaxDepth; ++depth)
            entries.append({depth, parentName, {{parentName, QStringLiteral("parent.htm")}}});
        for (int keyword = 0; keyword < 19'960; ++keyword)
            entries.append({SitemapLimits::MaxDepth, QStringLiteral("слово%1").arg(keyword), {{"", "page.htm"}}});

        // The panes are children of this window and go with it, so they need no delete of their
        // own.
        QWidget window;
        auto *index = new IndexPane(&window);
        auto *contents = new ContentsPane(&window);
        index->setEntries(entries);
        contents->setEntries(entries);
        // isVisible() is false for a child of a window that is not shown, so the checks of the
        // "cut" labels depend on this.
        window.show();
        auto *list = index->findChild<QListWidget *>("helpIndex");
        qsizetype characters = 0;
        for (int row = 0; row < list->count(); ++row) {
            // Two limits hold at once: one on the length of a single row and one on the sum over
            // the pane. Long parents repeated before thousands of keywords would break the second
            // even with each row cut.
            QVERIFY(list->item(row)->text().size() <= PaneLimits::MaxEntryCharacters);
            characters += list->item(row)->text().size();
        }
        QVERIFY(characters <= PaneLimits::MaxPaneCharacters);
        auto *indexCut = index->findChild<QLabel *>("helpIndexCut");
        QVERIFY(indexCut->isVisible());
        QVERIFY2(
            indexCut->text().startsWith(QStringLiteral("Указатель показан не полностью: не вошло ключевых слов: ")),
            qPrintable(indexCut->text()));

        // Exactly one keyword matches because the numbers stop at 19959: «слово19990» to
        // «слово19999», which would contain the same text, do not exist.
        TypeInto(index->findChild<QLineEdit *>("helpIndexFilter"), QStringLiteral("слово1999"));
        QCOMPARE(shownItems(list).size(), 1);
        // The row is shortened in its parents and not at its end, so the keyword stays whole and
        // can still be found by the filter.
        QVERIFY(shownItems(list).first().endsWith(QStringLiteral("…, слово1999")));

        auto *tree = contents->findChild<QTreeWidget *>("helpContents");
        characters = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            QVERIFY((*it)->text(0).size() <= PaneLimits::MaxEntryCharacters);
            // The page path kept with an item counts towards the pane's limit together with the
            // text shown.
            characters += (*it)->text(0).size() + (*it)->data(0, Qt::UserRole).toString().size();
        }
        QVERIFY(characters <= PaneLimits::MaxPaneCharacters);
        QVERIFY(!contents->findChild<QLabel *>("helpContentsCut")->isVisible()); // short keywords: all of them fit

        // As many long names as a contents file may hold: more than the pane takes.
        contents->setEntries(QList<SitemapEntry>(SitemapLimits::MaxEntries, {0, parentName, {}}));
        QVERIFY(tree->topLevelItemCount() < SitemapLimits::MaxEntries);
        // The number of rows is small enough that the limit would hold even if each of them had
        // the greatest length allowed.
        QVERIFY(tree->topLevelItemCount() * PaneLimits::MaxEntryCharacters <= PaneLimits::MaxPaneCharacters);
        auto *contentsCut = contents->findChild<QLabel *>("helpContentsCut");
        QVERIFY(contentsCut->isVisible());
        // The label counts what is missing: the entries given less the rows made, so an entry is
        // either shown or reported.
        QCOMPARE(contentsCut->text(), QStringLiteral("Содержание показано не полностью: не вошло разделов: %1.")
                                          .arg(SitemapLimits::MaxEntries - tree->topLevelItemCount()));

        // Entries beyond what a contents file may hold are said too.
        contents->setEntries({{0, QStringLiteral("раздел"), {}}}, 7);
        // The rows of the previous call are gone: setEntries() replaces the contents and does not
        // add to them. The single entry fits, so the 7 reported comes from the second argument
        // alone.
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(contentsCut->text(), QStringLiteral("Содержание показано не полностью: не вошло разделов: 7."));
    }

    void bookWithoutContentsOrIndexStillOpensAndSearches()
    {
        UseBook(m_dir->path(), QStringLiteral(BOOK_WITHOUT_CONTENTS));
        HelpWindow *help = m_program->openHelp();
        QCOMPARE(help->page()->source().path(), QStringLiteral("/index.htm"));
        // The contents tab is in front, so its label can be visible at once. The label for the
        // index needs its tab chosen first, since a tab widget hides the pages behind the current
        // one.
        QVERIFY(help->findChild<QLabel *>("helpNoContents")->isVisible());
        QCOMPARE(help->findChild<QLabel *>("helpNoContents")->text(), QStringLiteral("В этой книге нет содержания."));
        help->findChild<QTabWidget *>("helpPane")->setCurrentIndex(1);
        QVERIFY(help->findChild<QLabel *>("helpNoIndex")->isVisible());
        QCOMPARE(help->findChild<QLabel *>("helpNoIndex")->text(), QStringLiteral("В этой книге нет указателя."));
        // The missing contents file does not affect the search: the result still has its title,
        // «Таблица цен».
        search(help, QStringLiteral("адресная"));
        QCOMPARE(resultRows(help->findChild<QTreeWidget *>("helpSearchResults")), QStringList({"Таблица цен: 1"}));
    }

    void historyGoesBackForwardAndHome()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        BookBrowser *page = help->page();
        auto *back = help->findChild<QAction *>("helpBack");
        auto *forward = help->findChild<QAction *>("helpForward");
        // The start page is the first entry of the history, so there is nothing to go back to yet.
        QVERIFY(!back->isEnabled() && !forward->isEnabled());
        page->setSource(QUrl(QStringLiteral("chm:/page2.htm")));
        // The history is now index, page2, prices. The steps below walk it: back to page2,
        // Alt+Right to prices, Alt+Left to page2, Backspace to index.
        page->setSource(QUrl(QStringLiteral("chm:/prices.htm")));
        QVERIFY(back->isEnabled());

        back->trigger();
        QCOMPARE(page->source().path(), QStringLiteral("/page2.htm"));
        QVERIFY(forward->isEnabled());
        QTest::keyClick(page, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(page->source().path(), QStringLiteral("/prices.htm"));
        QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(page->source().path(), QStringLiteral("/page2.htm"));
        page->setFocus();
        QTest::keyClick(page, Qt::Key_Backspace);
        QCOMPARE(page->source().path(), QStringLiteral("/index.htm"));
        // Moves away from the start page first, so that Home has something to do.
        page->setSource(QUrl(QStringLiteral("chm:/prices.htm")));
        help->findChild<QAction *>("helpHome")->trigger();
        QCOMPARE(page->source().path(), QStringLiteral("/index.htm"));
        QVERIFY(page->toPlainText().contains("Default topic"));
    }

    void zoomAndPaneAreTheUsers()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QTRY_VERIFY(help->isActiveWindow());
        // Reads the size anew at each call; a stored value would not show the zoom.
        const auto textSize = [help] { return help->page()->document()->defaultFont().pointSizeF(); };
        const qreal size = textSize();
        QTest::keyClick(help, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(textSize() > size);
        QTest::keyClick(help, Qt::Key_Minus, Qt::ControlModifier);
        // One step out undoes one step in exactly, so zooming back and forth does not make the
        // text size drift.
        QCOMPARE(textSize(), size);

        auto *pane = help->findChild<QTabWidget *>("helpPane");
        // The same action hides the pane and, triggered again, brings it back.
        help->findChild<QAction *>("helpShowPane")->trigger();
        QVERIFY(!pane->isVisible());
        help->findChild<QAction *>("helpShowPane")->trigger();
        QVERIFY(pane->isVisible());
    }

    void printAsksThePrintDialog()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QString title;
        // The print dialog is modal and holds up trigger() until it is closed, so its answer must
        // be registered first. The title is copied out because the dialog is looked at only inside
        // the answer.
        m_program->boxes().expect([&title](QWidget *modal) {
            title = modal->windowTitle();
            QVERIFY(qobject_cast<QPrintDialog *>(modal));
            // Rejecting the dialog ends it without printing anything.
            static_cast<QDialog *>(modal)->reject();
        });
        help->findChild<QAction *>("helpPrint")->trigger();
        QCOMPARE(title, QStringLiteral("Печать страницы"));
        QCOMPARE(help->findChild<QAction *>("helpPrint")->text(), QStringLiteral("Печать ..."));
    }

    void escAndCtrlWCloseTheWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    }

    void escAndCtrlWCloseTheWindow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        // A QPointer turns null when its object is destroyed, so the wait below proves that
        // closing deletes the window and does not just hide it.
        QPointer<HelpWindow> help = m_program->openHelp();
        QTRY_VERIFY(help->isActiveWindow());
        // The key goes to the page inside the window, which must not keep Esc or Ctrl+W for
        // itself.
        QTest::keyClick(help->page(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!help);
        // Closing the help must not close the program's main window.
        QVERIFY(m_program->window()->isVisible());
    }

    void sizePlaceAndPaneWidthAreRemembered()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        help->setGeometry(QRect(40, 30, 700, 450));
        auto *splitter = help->findChild<QSplitter *>("helpSplitter");
        splitter->setSizes({200, 500});
        // The splitter may adjust the sizes it is asked for, so the ones it settled on are the
        // ones to compare with later, not 200 and 500.
        const QList<int> sizes = splitter->sizes();
        help->close();
        // The window is deleted some time after close(); waiting for that keeps the next
        // openHelp() from meeting the old one.
        QTRY_VERIFY(m_program->window()->findChildren<HelpWindow *>().isEmpty());
        QVERIFY(QFile::exists(m_settings + QStringLiteral("/velonara/velonara.conf")));

        help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->geometry(), QRect(40, 30, 700, 450));
        QCOMPARE(help->findChild<QSplitter *>("helpSplitter")->sizes(), sizes);

        // kept also when the program ends with the window open
        help->setGeometry(QRect(60, 50, 720, 460));
        // The new program is made first, then the assignment destroys the old one with its help
        // window still open. The place must be saved by the end of that, since openHelp() on the
        // next line has to find it. The old window pointer is not used again before it is
        // replaced.
        m_program = std::make_unique<RunningProgram>(m_dir->path());
        help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->geometry(), QRect(60, 50, 720, 460));
    }

    // Header lines far longer than any read back leave the settings
    // readable: the next start has both them, as far as they are kept, and
    // the help window's place.
    void placeIsRememberedBesideHugeHeaderLines()
    {
        const QString huge(20000, u'Ж');
        // The answer fills both fields and closes the dialog; it is registered before the menu
        // action that brings the dialog up.
        m_program->boxes().expect([&](QWidget *dialog) {
            for (const char *field : {"txtDesigner", "txtCompiler"})
                dialog->findChild<QLineEdit *>(QLatin1String(field))->setText(huge);
            QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("cmdClose")), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        help->setGeometry(QRect(40, 30, 700, 450));
        help->close();
        QTRY_VERIFY(m_program->window()->findChildren<HelpWindow *>().isEmpty());

        // Starts the program anew on the same folder, so what is checked below comes from the
        // saved settings and not from memory.
        m_program = std::make_unique<RunningProgram>(m_dir->path());
        help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->geometry(), QRect(40, 30, 700, 450));
        // Settings that could not be read would put a note in the status bar; an empty one shows
        // that the file was accepted.
        QCOMPARE(help->statusBar()->currentMessage(), QString());
        QStringList kept;
        m_program->boxes().expect([&](QWidget *dialog) {
            for (const char *field : {"txtDesigner", "txtCompiler"})
                kept << dialog->findChild<QLineEdit *>(QLatin1String(field))->text();
            QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("cmdClose")), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        // Each field held 20000 characters and comes back as its first 1000: the lines are cut,
        // not dropped.
        QCOMPARE(kept, QStringList(2, huge.left(1000)));
    }

    // A remembered place whose frame would stand past the screen's edge is
    // moved inside once the window is framed.
    void framedWindowStaysOnTheScreen()
    {
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QRect screen = help->screen()->availableGeometry();
        // bottom() is the last row inside the rectangle, so + 1 gives the first row below it. On a
        // screen of rows 0 to 1039 the top becomes 590 and the contents end on row 1039; a frame
        // reaching below them is outside.
        help->setGeometry(QRect(100, screen.bottom() + 1 - 450, 700, 450)); // only the frame is out
        help->close();
        QTRY_VERIFY(m_program->window()->findChildren<HelpWindow *>().isEmpty());

        help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        // Without a frame the check below would pass with nothing moved, so the test first makes
        // sure there is one.
        QVERIFY(help->frameGeometry().size() != help->size()); // framed
        // The size of the frame is known only once the window has been framed, so the correction
        // may come a little after the window is exposed.
        QTRY_VERIFY2(screen.contains(help->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3×%4")
                                                                            .arg(help->frameGeometry().x())
                                                                            .arg(help->frameGeometry().y())
                                                                            .arg(help->frameGeometry().width())
                                                                            .arg(help->frameGeometry().height())));
    }

    void unreadableSettingsAreLeftAloneWithANote()
    {
        QVERIFY(QDir().mkpath(m_settings + QStringLiteral("/velonara/velonara.conf"))); // a folder in its place
        UseBook(m_dir->path(), QStringLiteral(HELP_BOOK));
        HelpWindow *help = m_program->openHelp();
        QVERIFY2(help->statusBar()->currentMessage().contains(QStringLiteral("не является обычным файлом")),
                 qPrintable(help->statusBar()->currentMessage()));
        help->close();
        QTRY_VERIFY(m_program->window()->findChildren<HelpWindow *>().isEmpty());
        // Closing would normally save the place; the folder must still be there, neither replaced
        // nor removed.
        QVERIFY(QFileInfo(m_settings + QStringLiteral("/velonara/velonara.conf")).isDir());
    }

    void opensBesideItsOwner_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect wide(0, 0, 1920, 1040);
        const QRect tall(0, 0, 1280, 1000);
        // The owner ends at 100 + 730 = 830, and a gap of 8 gives 838; the top is the owner's.
        QTest::newRow("room on the right") << QRect(100, 200, 730, 360) << wide << QRect(838, 200, 900, 600);
        // On the right 1830 + 8 + 900 would pass 1920, so the window goes left: 1100 - 8 - 900 =
        // 192.
        QTest::newRow("room on the left") << QRect(1100, 200, 730, 360) << wide << QRect(192, 200, 900, 600);
        // From 596 + 728 + 8 = 1332 there are 1920 - 1332 = 588 left, less than 900 but not less
        // than the 560 required, so the width shrinks.
        QTest::newRow("narrowed to fit") << QRect(596, 340, 728, 360) << wide << QRect(1332, 340, 588, 600);
        // At the owner's top, 900, the height of 600 would pass 1040, so the window moves up to
        // 1040 - 600 = 440.
        QTest::newRow("low on the screen") << QRect(100, 900, 730, 100) << wide << QRect(838, 440, 900, 600);
        // Beside the owner there is 1280 - 838 = 442 on the right and 92 on the left, both under
        // 560. Below it starts at 20 + 300 + 8 = 328 and ends at 928, within 1000.
        QTest::newRow("below, no room beside") << QRect(100, 20, 730, 300) << tall << QRect(100, 328, 900, 600);
        // Below the owner 1000 - 868 = 132 is under the least height of 360. Above it there is 560
        // - 8 = 552, which is enough once the height is cut from 600.
        QTest::newRow("above, shortened") << QRect(100, 560, 730, 300) << tall << QRect(100, 0, 900, 552);
        // The width fits on the right, from 738 to 1638, and only the height is cut, to the
        // screen's 500.
        QTest::newRow("a screen lower than the window")
            << QRect(0, 0, 730, 360) << QRect(0, 0, 1920, 500) << QRect(738, 0, 900, 500);
    }

    void opensBesideItsOwner()
    {
        QFETCH(QRect, owner);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        // The last two arguments are the least width and height the window may be narrowed or
        // shortened to before another side is tried.
        const QRect place = PlaceBeside(owner, QSize(900, 600), available, 560, 360);
        QCOMPARE(place, expected);
        QVERIFY(!place.intersects(owner));
        QVERIFY(available.contains(place));
    }

    // Nowhere beside, above or below: over the owner, but inside the screen.
    void noRoomBesideKeepsTheWidthInsideTheScreen()
    {
        // The owner leaves 268 on either side, 224 above and 200 below, less than 640 by 360 in
        // each case. The window keeps its full size and ends at the screen's right and bottom
        // edges: 1280 - 900 = 380 and 800 - 600 = 200.
        const QRect place = PlaceBeside(QRect(276, 232, 728, 360), QSize(900, 600), QRect(0, 0, 1280, 800), 640, 360);
        QCOMPARE(place, QRect(380, 200, 900, 600));
    }

    void rememberedPlaceFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("remembered");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1920, 1040);
        QTest::newRow("inside") << QRect(10, 10, 900, 600) << screen << QRect(10, 10, 900, 600);
        // Moved back without shrinking: 1920 - 900 = 1020 and 1040 - 600 = 440.
        QTest::newRow("past the corner") << QRect(1500, 900, 900, 600) << screen << QRect(1020, 440, 900, 600);
        // Too large both ways, so it is cut to the screen's size and starts at its corner.
        QTest::newRow("larger than the screen")
            << QRect(-50, -30, 1400, 900) << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800);
        // The available screen starts at 1920, so only the left edge moves; 100 + 600 already fits
        // in its height of 1024.
        QTest::newRow("on a screen no longer there")
            << QRect(100, 100, 900, 600) << QRect(1920, 0, 1280, 1024) << QRect(1920, 100, 900, 600);
    }

    void rememberedPlaceFitsTheScreen()
    {
        QFETCH(QRect, remembered);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(FitInside(remembered, available), expected);
    }

private:
    // A help window on the stand-in reader's book whose pages come slowly;
    // none when its file cannot be made.
    // Its last page comes once openSlowBooksLastPage() is called, and no
    // answer of it is given up for lateness before the test ends.
    HelpWindow *openSlowBook() { return openStandInBook(QStringLiteral("slow-pages"), WholeTestMilliseconds); }
    void openSlowBooksLastPage()
    {
        // The gate is an empty file beside the book, named after it with ".go" added. Its
        // appearing is the signal, so nothing is written to it.
        QFile gate(m_dir->filePath(QStringLiteral("slow-pages.chm.go")));
        QVERIFY(gate.open(QIODevice::WriteOnly));
    }

    // A help window on the stand-in reader's book that behaves as named;
    // none when its file cannot be made.
    HelpWindow *openStandInBook(const QString &behaviour, int answerMilliseconds = 3000)
    {
        // The behaviour travels in the file name: the client is given just this path, the reader
        // program and the time limit.
        const QString path = m_dir->filePath(behaviour + QStringLiteral(".chm"));
        QFile book(path);
        if (!book.open(QIODevice::WriteOnly))
            return nullptr;
        book.close();
        // The main window becomes the parent, so the help window cannot outlive the program even
        // if the test does not delete it.
        auto *help =
            new HelpWindow(std::make_unique<BookClient>(path, QStringLiteral(STAND_IN_READER), answerMilliseconds),
                           m_program->window());
        help->show();
        return help;
    }

    // Runs a search from the «Поиск» tab once its index is ready.
    static void search(HelpWindow *help, const QString &query)
    {
        help->findChild<QTabWidget *>("helpPane")->setCurrentIndex(2);
        // Ready, perhaps saying what it left out.
        QTRY_VERIFY(help->findChild<QLabel *>("helpSearchStatus")->text().startsWith(QStringLiteral("Поиск готов.")));
        auto *field = help->findChild<QLineEdit *>("helpSearchText");
        TypeInto(field, query);
        // Return starts the search at once instead of leaving it to the one that starts as one
        // types.
        QTest::keyClick(field, Qt::Key_Return);
    }
};

// Makes main() with a QApplication and runs the private slots. The .moc file has to be included
// after it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestHelpReader)
#include "test_help_reader.moc"
