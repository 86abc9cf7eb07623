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

const QString PriceTable = QStringLiteral("<p>Цены</p><table><tr><td>до 100</td><td>0,6</td></tr>"
                                          "<tr><td>свыше 100</td><td>0,5</td></tr></table><p>Конец</p>");

// What a frame needs to be seen against what it covers; less than a text needs.
constexpr double FrameContrast = 3.0;

// The middle of each side of a ring of FocusRing::Width pixels just inside the rect.
QList<QPoint> ringSides(const QRect &rect)
{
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
        QVERIFY2(whole.contains(QStringLiteral("Цены\nдо 100\t0,6\nсвыше 100\t0,5\n")), qPrintable(whole));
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
        QCOMPARE(text->text(price.selectionStart() - 1, price.selectionEnd()), QStringLiteral("\t0,6"));
        text->setSelection(0, price.selectionStart(), price.selectionEnd());
        QCOMPARE(page.textCursor().selectedText(), QStringLiteral("0,6"));
        QCOMPARE(text->text(-5, 3), QStringLiteral("Цен"));
        QCOMPARE(text->text(text->characterCount() - 5, text->characterCount() + 10), QStringLiteral("Конец"));
    }

    void anotherPageIsReadAnew()
    {
        BookBrowser page(nullptr);
        page.setHtml(PriceTable);
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(&page);
        QVERIFY(spoken->text(QAccessible::Value).contains(QStringLiteral("0,6")));
        page.setHtml(QStringLiteral("<p>Другая</p>"));
        QCOMPARE(spoken->text(QAccessible::Value), QStringLiteral("Другая"));
    }

    void everyFocusableControlHasAName()
    {
        HelpWindow *help = m_program->openHelp();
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
        const auto restore = qScopeGuard([&programFont] { QApplication::setFont(programFont); });
        QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), points));
        HelpWindow *help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QTabBar *tabs = help->findChild<QTabWidget *>("helpPane")->tabBar();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            const QRect place = tabs->tabRect(tab);
            QVERIFY2(tabs->rect().contains(place), qPrintable(tabs->tabText(tab)));
            QVERIFY2(place.width() >= tabs->fontMetrics().horizontalAdvance(tabs->tabText(tab)),
                     qPrintable(tabs->tabText(tab)));
        }
        help->close();
        QTRY_VERIFY(m_program->window()->findChildren<HelpWindow *>().isEmpty());
        // the place it kept at this font is not the next test's
        QFile::remove(m_settings + QStringLiteral("/velonara/velonara.conf"));
    }

    void focusShowsOnLightAndDarkSchemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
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
        if (dark)
            QApplication::setPalette(DarkPalette());
        const auto lightAgain = qScopeGuard([] { QApplication::setPalette(QApplication::style()->standardPalette()); });
        HelpWindow *help = m_program->openHelp();
        QVERIFY(QTest::qWaitForWindowActive(help));
        auto *pane = help->findChild<QTabWidget *>(QStringLiteral("helpPane"));
        pane->setCurrentIndex(tab);
        QTabBar *tabs = pane->tabBar();
        QWidget *control = name == QLatin1String("helpPaneTabs") ? tabs : help->findChild<QWidget *>(name);
        QVERIFY(control);
        QWidget *elsewhere = control == help->page() ? static_cast<QWidget *>(tabs) : help->page();
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
        const QRect ring = ringOnWindow(control, help);
        const QImage unfocused = help->grab().toImage();
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        // the ring stands out from what was there on every side
        const auto shown = [&] {
            const QImage focused = help->grab().toImage();
            for (const QPoint &at : ringSides(ring)) {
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
