#include "book_browser.h"
#include "help_window.h"
#include "program_test.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>

namespace {

const QString PriceTable = QStringLiteral("<p>Цены</p><table><tr><td>до 100</td><td>0,6</td></tr>"
                                          "<tr><td>свыше 100</td><td>0,5</td></tr></table><p>Конец</p>");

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
};

QTEST_MAIN(TestHelpAccess)
#include "test_help_access.moc"
