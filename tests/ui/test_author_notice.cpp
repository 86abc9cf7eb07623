/*
 * Sends mouse presses to the main window and checks which of them bring up the author notice. A
 * row of presses_data holds a point, a button, another button held down, the keys and the expected
 * outcome; presses plays it on the program that ProgramTest has started. ModalBoxes clicks the
 * notice away and hands back its title and text.
 */
#include "program_test.h"

#include <QMenuBar>
#include <QTest>

class TestAuthorNotice : public ProgramTest
{
    Q_OBJECT

private slots:
    void presses_data()
    {
        QTest::addColumn<QPoint>("inClient"); // pixels inside the client area
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::MouseButton>("alsoHeld");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<bool>("shows");
        const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
        const QPoint margin(4, 4); // above and left of Frame7, inside the top-left tenth

        QTest::newRow("right, Shift+Ctrl, in the tenth")
            << margin << Qt::RightButton << Qt::NoButton << shiftCtrl << true;
        QTest::newRow("Alt added") << margin << Qt::RightButton << Qt::NoButton << (shiftCtrl | Qt::AltModifier)
                                   << false;
        QTest::newRow("left button") << margin << Qt::LeftButton << Qt::NoButton << shiftCtrl << false;
        QTest::newRow("left held too") << margin << Qt::RightButton << Qt::LeftButton << shiftCtrl << false;
        QTest::newRow("Shift alone") << margin << Qt::RightButton << Qt::NoButton
                                     << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl alone") << margin << Qt::RightButton << Qt::NoButton
                                    << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("no keys") << margin << Qt::RightButton << Qt::NoButton << Qt::KeyboardModifiers() << false;
        // 300 px is 4500 twips, past a tenth of the 10920-twip width
        QTest::newRow("outside the tenth") << QPoint(300, 4) << Qt::RightButton << Qt::NoButton << shiftCtrl << false;
        // 12 px is 180 twips, well inside the tenth of 1092, so it is the control under the
        // pointer that makes the difference.
        QTest::newRow("on Frame7 in the tenth")
            << QPoint(12, 12) << Qt::RightButton << Qt::NoButton << shiftCtrl << false;
        // 70 px is 1050 twips, still just under 1092.
        QTest::newRow("on Label1 in the tenth")
            << QPoint(70, 18) << Qt::RightButton << Qt::NoButton << shiftCtrl << false;
    }

    void presses()
    {
        QFETCH(QPoint, inClient);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::MouseButton, alsoHeld);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(bool, shows);

        QString title, text;
        // In the other rows a box would find no answer, be closed after three seconds and fail the
        // test in cleanup through leftovers().
        if (shows)
            m_program->boxes().expect(ModalBoxes::clickOk(&title, &text));
        // Events sent to the QWindow are passed on to the widget under the point, which the rows
        // on Frame7 and Label1 depend on.
        QWindow *window = m_program->window()->windowHandle();
        // The rows count from the corner of the central widget, the event from that of the whole
        // window.
        const QPoint at = m_program->window()->centralWidget()->mapTo(m_program->window(), inClient);
        if (alsoHeld != Qt::NoButton)
            QTest::mousePress(window, alsoHeld, keys, at);
        QTest::mousePress(window, button, keys, at);
        QTest::mouseRelease(window, button, keys, at);
        if (alsoHeld != Qt::NoButton)
            QTest::mouseRelease(window, alsoHeld, keys, at);

        QCOMPARE(m_program->boxes().answered(), shows ? 1 : 0);
        if (shows) {
            QCOMPARE(title, QStringLiteral("О программе !!!"));
            QCOMPARE(text, QStringLiteral("Автор программы 'Велонара'\nТальмирон"));
        }
    }
};

QTEST_MAIN(TestAuthorNotice)
#include "test_author_notice.moc"
