/*
 * Sends key events to the program's window and checks what opens, closes or lands on the
 * clipboard. The program comes from ProgramTest, started with coefficient 1, and many keys go to
 * whatever widget has the focus at that moment, so the focus at start-up matters. Tests that open
 * a context menu first hand boxes() a handler, then press the key, and afterwards compare what the
 * handler noted with the expected column. The mouse is used just to prepare a column, not for the
 * action under test.
 */
#include "help_window.h"
#include "program_test.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

// Everything the window offers can be reached without a mouse: the menus,
// the reference, quitting, and each column's result menu and sum.
class TestKeyboard : public ProgramTest
{
    Q_OBJECT

public:
    TestKeyboard() { startWithCoefficient("1"); }

private slots:
    void menuOpens_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("menu");
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "mnuFile";
        // Qt has no named key for Cyrillic letters, so the key code is the letter's Unicode code
        // point: 0x0424 for Ф, and 0x0421 in the next row for the Cyrillic С, which is not the
        // Latin C.
        QTest::newRow("Alt+Ф") << 0x0424 << int(Qt::AltModifier) << "mnuFile";
        QTest::newRow("Alt+С") << 0x0421 << int(Qt::AltModifier) << "mnuSpravka";
    }

    void menuOpens()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, menu);
        // with the text the Russian layout types, as the window system sends it
        const QString text = key < Qt::Key_Escape ? QString(QChar(key).toLower()) : QString();
        // Qt::Key_Escape is the first of the keys that type no character, so a code below it is a
        // letter: 0x0424 is sent with the text "ф", while F10 lies above it and goes with an empty
        // text.
        QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
        // Closes the menu again, so that no popup is left holding the keyboard after the row.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }

    // Alt alone puts the keyboard into the menu bar; Down then opens «Файл».
    void altAloneEntersTheMenuBar()
    {
        QMenuBar *bar = m_program->window()->menuBar();
        // Nothing may come between the press and the release: another key would turn Alt into a
        // modifier of that key, and the menu bar would not be entered.
        QTest::keyPress(focused(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(focused(), Qt::Key_Alt);
        // The menu bar has no active action until the keyboard enters it, so this wait also guards
        // the dereference on the next line.
        QTRY_VERIFY(bar->activeAction());
        QCOMPARE(bar->activeAction()->menu()->objectName(), QStringLiteral("mnuFile"));
        QTest::keyClick(bar, Qt::Key_Down);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuFile"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }

    void f1OpensTheReference()
    {
        QTest::keyClick(focused(), Qt::Key_F1);
        // Looked up without waiting, so the window has to exist as a child of the main window by
        // the time keyClick returns.
        HelpWindow *help = m_program->window()->findChild<HelpWindow *>();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        help->close();
    }

    void ctrlQQuits()
    {
        QTest::keyClick(focused(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!m_program->window()->isVisible());
    }

    // Shift+F10 or the Menu key, from any control of a column, opens the menu
    // of that column's result.
    void resultMenuFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("result");
        const int shift = int(Qt::ShiftModifier);
        const int none = int(Qt::NoModifier);
        QTest::newRow("chk1 Shift+F10") << "chk1" << int(Qt::Key_F10) << shift << "lblAUPS";
        QTest::newRow("cmdAccount_AUPS Menu") << "cmdAccount_AUPS" << int(Qt::Key_Menu) << none << "lblAUPS";
        QTest::newRow("cmbTipSO Shift+F10") << "cmbTipSO" << int(Qt::Key_F10) << shift << "lblSO";
        QTest::newRow("chk5 Menu") << "chk5" << int(Qt::Key_Menu) << none << "lblSO";
        QTest::newRow("cmbRubezh Menu") << "cmbRubezh" << int(Qt::Key_Menu) << none << "lblOS";
        QTest::newRow("txtRezhim Shift+F10") << "txtRezhim" << int(Qt::Key_F10) << shift << "lblOS";
    }

    void resultMenuFromTheKeyboard()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, result);

        // Gives the columns an area to price, so the labels hold real sums when one of them is
        // copied.
        TypeInto(m_program->find<QLineEdit>("txtArea"), "50");
        // txtRezhim is disabled until chk6 is checked and could not take the focus below.
        if (control == "txtRezhim")
            QTest::mouseClick(m_program->find<QCheckBox>("chk6"), Qt::LeftButton);
        // All three columns are priced, not just the one under test. With area 50 and chk6
        // unchecked the sums are 637,20, 509,76 and 573,48, so a copy from the wrong column would
        // not match.
        for (const char *button : {"cmdAccount_AUPS", "cmdAccount_SO", "cmdAccount_OS"})
            QTest::mouseClick(m_program->find<QPushButton>(button), Qt::LeftButton);
        QWidget *start = m_program->find(control);
        start->setFocus();
        QCOMPARE(QApplication::focusWidget(), start);

        QString owner;
        QStringList items;
        // Registered before the key is sent, because the count is compared as soon as keyClick
        // returns. The popup's parent is noted first, while the menu is still open, and then
        // chooseMenuItem's handler picks the entry and lists the items.
        m_program->boxes().expect([&](QWidget *popup) {
            owner = popup->parentWidget() ? popup->parentWidget()->objectName() : QString();
            ModalBoxes::chooseMenuItem("Копировать сумму", &items)(popup);
        });
        // Without this a sum left over from an earlier copy could pass for a fresh one.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_program->boxes().answered(), 1);
        // The menu belongs to the result label and not to the control that had the focus, which is
        // how the column is recognised.
        QCOMPARE(owner, result);
        QCOMPARE(items, (QStringList{"Копировать сумму", "Копировать расчет"}));
        QCOMPARE(QGuiApplication::clipboard()->text(), m_program->find<QLabel>(result)->text());
    }

    // Outside the columns a text box keeps its own menu.
    void areaFieldKeepsItsOwnMenu()
    {
        QString owner;
        m_program->boxes().expect([&](QWidget *popup) {
            owner = popup->parentWidget() ? popup->parentWidget()->objectName() : QString();
            popup->close();
        });
        QTest::keyClick(focused(), Qt::Key_Menu);
        // A line edit shows its own menu without waiting for it to close, so the handler may run
        // after keyClick has returned. The result menu test can compare at once.
        QTRY_COMPARE(m_program->boxes().answered(), 1);
        QCOMPARE(owner, QStringLiteral("txtArea"));
    }

    void ctrlCOnCalculateCopiesTheSum_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("sum");
        // With area 50 the three sums are a rate times 1062: 0.6 gives 637,20, 0.48 gives 509,76
        // and 0.54 gives 573,48. As they differ, a shortcut that copied another column's sum would
        // fail.
        QTest::newRow("AUPS") << "cmdAccount_AUPS"
                              << "lblAUPS"
                              << "637,20 руб.";
        QTest::newRow("SO") << "cmdAccount_SO"
                            << "lblSO"
                            << "509,76 руб.";
        QTest::newRow("OS") << "cmdAccount_OS"
                            << "lblOS"
                            << "573,48 руб.";
    }

    void ctrlCOnCalculateCopiesTheSum()
    {
        QFETCH(QString, button);
        QFETCH(QString, result);
        QFETCH(QString, sum);
        TypeInto(m_program->find<QLineEdit>("txtArea"), "50");
        auto *calculate = m_program->find<QPushButton>(button);
        calculate->setFocus();
        // Space presses the focused button, so the sum is there before Ctrl+C is tried, and the
        // focus stays on the button for it.
        QTest::keyClick(calculate, Qt::Key_Space);
        QCOMPARE(m_program->find<QLabel>(result)->text(), sum);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(calculate, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), sum);
    }

    void calculateButtonsSayWhatTheyPrice_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("description");
        QTest::newRow("AUPS") << "cmdAccount_AUPS"
                              << "Расчет стоимости АУПС";
        QTest::newRow("SO") << "cmdAccount_SO"
                            << "Расчет стоимости СОУЭ";
        QTest::newRow("OS") << "cmdAccount_OS"
                            << "Расчет стоимости ОС";
    }

    void calculateButtonsSayWhatTheyPrice()
    {
        QFETCH(QString, button);
        QFETCH(QString, description);
        // The three buttons carry the same name, «Расчет», so the description is what tells a
        // screen reader's user which column a button prices.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(m_program->find(button));
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Расчет"));
        QCOMPARE(face->text(QAccessible::Description), description);
    }

private:
    // Looked up at each call, since the focus moves. It is null when no widget of the program has
    // the focus.
    QWidget *focused() const { return QApplication::focusWidget(); }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
