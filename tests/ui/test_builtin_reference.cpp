// The built-in reference as a book of its own: its contents, its pages'
// figures, which come from the program's tables and rules, and its search.
#include "base_prices.h"
#include "book_browser.h"
#include "builtin_reference.h"
#include "calculation_text.h"
#include "dark_palette.h"
#include "estimate_rules.h"
#include "help_window.h"
#include "look.h"
#include "numeric_text.h"
#include "option_captions.h"
#include "running_program.h"
#include "texts.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTextTable>
#include <QTreeWidget>

// Lets a test table carry the enum: addColumn and QFETCH pass values through Qt's meta-type
// system, which has to know the type.
Q_DECLARE_METATYPE(EstimateKind)

class TestBuiltInReference : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, ahead of the first init(), so the settings are in place before a help window is
    // built.
    void initTestCase()
    {
        UseProgramSettings();
        UseFreshUserSettings();
    }

    // Qt Test calls this before each test function and again for each data row, so a row starts
    // with a new window and nothing left from the row before.
    void init() { openReference(); }

    // Called even when a check has failed, so the window is not left behind. A test that replaces
    // m_help has to leave a live window in it, since this deletes whatever the pointer holds.
    void cleanup() { delete m_help; }

    void contentsListEveryPage()
    {
        auto *tree = m_help->findChild<QTreeWidget *>("helpContents");
        QStringList lines;
        // The iterator visits a parent before its children, so the lines come out in the order of
        // the book. An item with a parent gets two spaces however deep it lies.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            lines << QString((*it)->parent() ? 2 : 0, u' ') + (*it)->text(0);
        QCOMPARE(lines, QStringList({"Базовые цены", "  АУПС", "  СОУЭ", "  ОС", "Как рассчитывается цена",
                                     "Коэффициент инфляции"}));
        QCOMPARE(m_help->windowTitle(), ReferenceTitle);
        // it has an index of its own
        QVERIFY(
            !m_help->findChild<QLabel *>("helpNoIndex")->isVisibleTo(m_help->findChild<QWidget *>("helpIndexPane")));
        // the first page: every price and the note on where the book was looked for
        const QString text = m_help->page()->toPlainText();
        // The words in slashes come from the message openReference() passes to the window, so
        // finding them shows that the message reaches the first page.
        QVERIFY2(text.contains(QStringLiteral("искали в: /нигде/")), qPrintable(text));
        // The prices are taken from the table and formatted the way the page formats them, so a
        // changed price needs no change here.
        for (const BasePriceRow &row : BasePriceRows()) {
            for (EstimateKind kind : EveryKind)
                QVERIFY(text.contains(DoubleToText(RowPrice(row, kind))));
        }
    }

    // Unlike the prices, the options' figures are written out by hand. A line break parts caption
    // and figure because the page's plain text puts neighbouring cells on separate lines.
    void eachKindHasItsTableIncrementAndOptions_data()
    {
        QTest::addColumn<EstimateKind>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("options"); // each option's row: its caption, then its figure
        QTest::newRow("АУПС") << EstimateKind::AUPS << "АУПС"
                              << QStringList{Texts::Impulse + "\n× 1,5", Texts::ManualDetectors + "\n× 1,15",
                                             Texts::LinearDetectors + "\n× 1,2"};
        QTest::newRow("СОУЭ") << EstimateKind::SO << "СОУЭ"
                              << QStringList{
                                     Texts::WarningType + ": 2\n× 1,2",  Texts::WarningType + ": 3\n× 1,4",
                                     Texts::WarningType + ": 4\n× 1,6",  Texts::WarningType + ": 5\n× 1,8",
                                     Texts::EvacuationZones + "\n× 1,3", Texts::NoEvacuationProject + "\n× 1,5"};
        QTest::newRow("ОС") << EstimateKind::OS << "ОС"
                            << QStringList{Texts::ProtectionLines + ": 2\n× 1,2", Texts::ProtectionLines + ": 3\n× 1,3",
                                           Texts::SeveralModes + "\n+ 1,1 тыс. руб. за каждый режим (объект)"};
    }

    void eachKindHasItsTableIncrementAndOptions()
    {
        QFETCH(EstimateKind, kind);
        QFETCH(QString, entry);
        QFETCH(QStringList, options);
        open(entry);
        const QString text = m_help->page()->toPlainText();
        // Bands are numbered from 1, so the count goes up before BandText() gets it.
        int band = 0;
        for (const BasePriceRow &row : BasePriceRows()) {
            // The closing line break matters: without it a shortened price would pass too, as 0,69
            // would be found within 0,692.
            const QString line = BandText(++band) + u'\n' + DoubleToText(RowPrice(row, kind)) + u'\n';
            QVERIFY2(text.contains(line), qPrintable(line));
        }
        // Above the table's end the price is the last row's plus the increment for each full
        // thousand. For СОУЭ at 30000 m² that is 5,805 + 5 × 0,0864 = 6,237.
        const QString above = QStringLiteral("%1 + %2 за каждую полную 1000 м² сверх 25000")
                                  .arg(DoubleToText(RowPrice(BasePriceRows().back(), kind)),
                                       DoubleToText(IncrementPerThousandAboveTable(kind)));
        QVERIFY2(text.contains(above), qPrintable(text));
        for (const QString &option : options)
            QVERIFY2(text.contains(option), qPrintable(option + "\n----\n" + text));
    }

    void calculationShowsAnExampleTheCoreComputes()
    {
        open(QStringLiteral("Как рассчитывается цена"));
        const QString text = m_help->page()->toPlainText();
        // The formula names the coefficient, but the worked example leaves it out: 2,996 × 1,5 ×
        // 1,15 = 5,1681, and 5,1681 × 1062 gives 5488,52.
        QVERIFY2(text.contains(QStringLiteral("× 0,9 × 1,18 × Коэф.инфляции × 1000")), qPrintable(text));
        // 1500 + 600 m² is band 7: 2,996 × 1,5 × 1,15 × 0,9 × 1,18 × 1000
        for (const char *line : {"Площадь: 1500 + 600 = 2100 м²", "Базовая цена: 2,996 тыс. руб.", "× 1,5 — ",
                                 "× 1,15 — ", "Итого: 5488,52 руб."})
            QVERIFY2(text.contains(QString::fromUtf8(line)), line);
    }

    void coefficientPageNamesTheFileAndTheDialog()
    {
        open(QStringLiteral("Коэффициент инфляции"));
        const QString text = m_help->page()->toPlainText();
        // The menu and button captions come from the shared texts, so the page has to follow when
        // the program's wording changes.
        for (const QString &part : {QStringLiteral("K_inf.txt"), Texts::CoefficientMenuItem, Texts::Apply})
            QVERIFY2(text.contains(part), qPrintable(part));
    }

    void searchFindsItsPages()
    {
        m_help->findChild<QTabWidget *>("helpPane")->setCurrentIndex(2);
        // The tab with index 2 is the search. Its status may turn to ready only after some events
        // have run, so the query waits for it.
        QTRY_COMPARE(m_help->findChild<QLabel *>("helpSearchStatus")->text(), QStringLiteral("Поиск готов."));
        auto *field = m_help->findChild<QLineEdit *>("helpSearchText");
        field->setText(QStringLiteral("инфляции"));
        QTest::keyClick(field, Qt::Key_Return);
        auto *results = m_help->findChild<QTreeWidget *>("helpSearchResults");
        // The titles are read straight after the key press, with no wait, so the search has to
        // fill its list before keyClick() returns. Only the presence of the titles is checked, not
        // their rank.
        QStringList titles;
        for (int i = 0; i < results->topLevelItemCount(); ++i)
            titles << results->topLevelItem(i)->text(0);
        QVERIFY2(titles.contains(QStringLiteral("Коэффициент инфляции")), qPrintable(titles.join(", ")));
        QVERIFY(titles.contains(QStringLiteral("Как рассчитывается цена")));
    }

    // A row that is shown but not dark would not work: the branch for shown pages waits for the
    // dark base colour and would time out.
    void headerLinksReadClearlyOnLightAndDarkSchemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("whileShown"); // the scheme changed with the page shown
        QTest::newRow("light") << false << false;
        QTest::newRow("dark") << true << false;
        QTest::newRow("dark, switched to while shown") << true << true;
    }

    // The first page's table names the kinds in its header, each a link to its page.
    void headerLinksReadClearlyOnLightAndDarkSchemes()
    {
        QFETCH(bool, dark);
        QFETCH(bool, whileShown);
        // The palette belongs to the whole application. The guard puts it back even when a failed
        // check returns early, so later tests don't inherit the dark scheme.
        const auto lightAgain = qScopeGuard([] { QApplication::setPalette(QApplication::style()->standardPalette()); });
        BookBrowser *page = m_help->page();
        if (whileShown) {
            QVERIFY(QTest::qWaitForWindowExposed(m_help));
            page->zoomIn(12); // so that the page scrolls
            QTRY_VERIFY(page->verticalScrollBar()->maximum() > 0);
            // Half way down is a place that a page laid out anew, and so back at its top, would
            // not keep.
            page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum() / 2);
            page->markWords({QStringLiteral("площадь")});
        }
        // Taken before the scheme changes, to be compared after it. The rows that build a new
        // window don't use them.
        const int scrolled = page->verticalScrollBar()->value();
        const int marks = page->markCount();
        if (dark)
            QApplication::setPalette(DarkPalette());
        if (whileShown) {
            // The new palette reaches the viewport through events, so this waits for it before the
            // position and the marks are compared.
            QTRY_COMPARE(page->viewport()->palette().color(QPalette::Base), DarkPalette().color(QPalette::Base));
            QVERIFY(scrolled > 0);
            QCOMPARE(page->verticalScrollBar()->value(), scrolled); // where it was
            QCOMPARE(page->markCount(), marks);
            QVERIFY(marks > 0);
        } else {
            // The window is built again after the palette is set, so its page is made in that
            // scheme. The page pointer is fetched anew because the old one went with the deleted
            // window.
            delete m_help;
            openReference(); // in the scheme
            page = m_help->page();
        }
        // Takes the first table among the document's top-level frames and keeps it for the rest of
        // the loop.
        const QTextTable *prices = nullptr;
        for (QTextFrame *frame : page->document()->rootFrame()->childFrames())
            prices = prices ? prices : qobject_cast<QTextTable *>(frame);
        QVERIFY(prices);
        int links = 0;
        for (int column = 0; column < prices->columns(); ++column) {
            const QTextTableCell header = prices->cellAt(0, column);
            // A cell without a brush of its own lets the viewport's base colour show through, so
            // that is the colour its text has to stand out from.
            const QBrush cellBackground = header.format().background();
            const QColor background = cellBackground.style() == Qt::NoBrush
                                          ? page->viewport()->palette().color(QPalette::Base)
                                          : cellBackground.color();
            for (QTextFrame::iterator part = header.begin(); !part.atEnd(); ++part) {
                for (QTextBlock::iterator run = part.currentBlock().begin(); !run.atEnd(); ++run) {
                    const QTextCharFormat format = run.fragment().charFormat();
                    if (!format.isAnchor())
                        continue;
                    ++links;
                    // A link with no colour of its own reads as black here, which would fail
                    // against a dark background.
                    const QColor text = format.foreground().color();
                    QVERIFY2(ContrastRatio(text, background) >= MinimumContrast,
                             qPrintable(QStringLiteral("%1 on %2").arg(text.name(), background.name())));
                }
            }
        }
        // Without the count the test would pass on a header that has no links, since the loop
        // would then check nothing.
        QCOMPARE(links, int(std::size(EveryKind)));
    }

    // A screen reader tells a price with the kind it is of.
    void pricesAreReadWithTheirKinds()
    {
        QAccessibleInterface *page = QAccessible::queryAccessibleInterface(m_help->page());
        QAccessibleInterface *prices = nullptr;
        // Stops at the first child with the table role, the same table that the link test finds
        // through the document.
        for (int child = 0; child < page->childCount() && !prices; ++child) {
            if (page->child(child)->role() == QAccessible::Table)
                prices = page->child(child);
        }
        QVERIFY(prices);
        QAccessibleTableInterface *table = prices->tableInterface();
        QCOMPARE(table->rowCount(), int(BasePriceRows().size()) + 2);
        // Row 0 is the header, so the first price row is 1. Kinds start at column 1, hence
        // EveryKind[column - 1].
        for (int column = 1; column <= int(std::size(EveryKind)); ++column) {
            const EstimateKind kind = EveryKind[column - 1];
            QAccessibleInterface *price = table->cellAt(1, column);
            QCOMPARE(price->text(QAccessible::Name), DoubleToText(RowPrice(BasePriceRows().front(), kind)));
            const QList<QAccessibleInterface *> headers = price->tableCellInterface()->columnHeaderCells();
            QCOMPARE(headers.size(), 1);
            QCOMPARE(headers.first()->text(QAccessible::Name), KindName(kind));
        }
    }

    // A keyword has to equal its index entry to the letter, because the test compares it with the
    // current item. The paths begin with a slash, as QUrl::path() gives them.
    void indexLeadsToEachTermsPage_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("page");
        QTest::newRow("a kind") << KindName(EstimateKind::SO) << "/soue.htm";
        QTest::newRow("a kind in full") << "охранная сигнализация"
                                        << "/os.htm";
        QTest::newRow("a flag by its caption") << OptionCaption(EstimateOption::ManualDetectors) << "/aups.htm";
        QTest::newRow("a list by its caption") << OptionCaption(EstimateOption::ProtectionLines) << "/os.htm";
        QTest::newRow("several modes") << Texts::ModesCount << "/os.htm";
        QTest::newRow("the coefficient") << "коэффициент инфляции"
                                         << "/coefficient.htm";
        QTest::newRow("raised floors") << "площадь фальшполов"
                                       << "/aups.htm";
        QTest::newRow("the base prices") << "базовая цена"
                                         << "/index.htm";
        QTest::newRow("the calculation") << "пример расчёта"
                                         << "/calculation.htm";
    }

    void indexLeadsToEachTermsPage()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, page);
        m_help->findChild<QTabWidget *>("helpPane")->setCurrentIndex(1);
        auto *list = m_help->findChild<QListWidget *>("helpIndex");
        QVERIFY(list->isVisible()); // not «В этой книге нет указателя.»
        auto *filter = m_help->findChild<QLineEdit *>("helpIndexFilter");
        // Typing a whole keyword has to leave the matching entry current, even when other entries
        // stay in the list, since Return opens the current one.
        TypeInto(filter, keyword);
        QVERIFY(list->count() >= 1);
        QCOMPARE(list->currentItem()->text(), keyword);
        QTest::keyClick(filter, Qt::Key_Return);
        QTRY_COMPARE(m_help->page()->source().path(), page);
    }

    void indexIsInAlphabeticalOrder()
    {
        auto *list = m_help->findChild<QListWidget *>("helpIndex");
        QStringList keywords;
        // The comparison goes by character code, where ё comes after я. Reading it as е, and all
        // letters as lower case, gives dictionary order.
        for (int row = 0; row < list->count(); ++row)
            keywords << list->item(row)->text().toLower().replace(u'ё', u'е');
        // An empty or nearly empty list would count as sorted, so the size is checked first.
        QVERIFY(keywords.size() > 15);
        QStringList sorted = keywords;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(keywords, sorted);
    }

private:
    // The window has no parent, so this class owns it. Any earlier window has to be deleted first,
    // or the pointer to it is lost.
    void openReference()
    {
        m_help = new HelpWindow(QStringLiteral("Файл справки не найден; искали в: /нигде/"), nullptr);
        m_help->show();
    }

    void open(const QString &entry)
    {
        auto *tree = m_help->findChild<QTreeWidget *>("helpContents");
        // A collapsed entry has no rectangle to click on, so the tree is opened before the item is
        // looked for.
        tree->expandAll();
        const QList<QTreeWidgetItem *> found = tree->findItems(entry, Qt::MatchExactly | Qt::MatchRecursive);
        // A failed check returns from this helper only; the calling test goes on with the page it
        // already had.
        QVERIFY2(!found.isEmpty(), qPrintable(entry));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
        QVERIFY(m_help->windowTitle() == ReferenceTitle);
    }

    // Owned here: made by openReference(), deleted by cleanup(). Between the two it points at a
    // window that is gone.
    HelpWindow *m_help = nullptr;
};

// Makes the QApplication before the test object. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestBuiltInReference)
#include "test_builtin_reference.moc"
