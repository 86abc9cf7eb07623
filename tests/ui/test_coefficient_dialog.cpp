/*
 * Drives the coefficient dialog of a running program through its own widgets, then checks what was
 * shown, the bytes of K_inf.txt, the value in the store and the label in the main window. The
 * dialog is modal, so a handler has to be queued with boxes().expect() before the menu action is
 * triggered; it types, clicks and closes while openDialog() is still waiting. A notice raised by
 * the apply button is a second modal box inside the first and needs its own handler, queued before
 * the click. startWith() and startOn() start the program anew on the test's folder, which shows
 * what survives on disk.
 */
#include "file_bytes.h"
#include "full_disk.h"
#include "program_test.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Looks the field up by object name and type. findChild() gives null when nothing matches, and the
// callers use the result unchecked, so the names in the form and in these tests have to change
// together.
QLineEdit *valueField(QWidget *dialog)
{
    return dialog->findChild<QLineEdit *>("txt_K_inf");
}

// mouseClick() delivers press and release before it returns, so the button's slot has run by then,
// along with any notice it opened. Callers rely on this when they look at the dialog on the next
// line.
void clickApply(QWidget *dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmd_K_inf"), Qt::LeftButton);
}

void typeValue(QWidget *dialog, const QString &text)
{
    TypeInto(valueField(dialog), text);
}

// Has the same signature as typeValue(), so applyWithNotice() can take either. The selection makes
// the paste replace the value already in the field instead of adding to it.
void pasteValue(QWidget *dialog, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    valueField(dialog)->selectAll();
    QTest::keySequence(valueField(dialog), QKeySequence::Paste);
}

} // namespace

class TestCoefficientDialog : public ProgramTest
{
    Q_OBJECT

public:
    // Tests that expect "1,25\r\n" or 1.25 without calling startWith() themselves depend on this
    // starting value.
    TestCoefficientDialog() { startWithCoefficient("1,25"); }

private slots:
    void opensShowingTheCoefficient()
    {
        // Filled inside the handler, while the dialog is up, and compared once openDialog() has
        // returned. A QCOMPARE that fails inside the handler returns from the lambda only, not
        // from the test.
        QString shown;
        bool focused = false;
        QSize size;
        QString title;
        bool transient = false;
        m_program->boxes().expect([&](QWidget *dialog) {
            shown = valueField(dialog)->text();
            focused = QApplication::focusWidget() == valueField(dialog);
            size = dialog->size();
            title = dialog->windowTitle();
            transient = dialog->parentWidget() == m_program->window() && dialog->isModal();
            // manhattanLength() is |dx| + |dy|, so an offset of 12 across and 8 down gives 20 and
            // still passes, while 12 and 9 does not.
            const QPoint offCentre = dialog->frameGeometry().center() - dialog->screen()->availableGeometry().center();
            // the frame is not known before the first show: allow for it
            QVERIFY2(offCentre.manhattanLength() <= 20, "the dialog opens centred on the screen");
            // The two hints are joined before the test, so either button alone is enough to fail
            // it.
            QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            QCOMPARE(dialog->objectName(), QStringLiteral("Form1"));
            QCOMPARE(valueField(dialog)->toolTip(),
                     QStringLiteral("При отсутвии данных площадей, оставить поле пустым"));
            QCOMPARE(dialog->findChild<QLabel *>("Label1")->text(), QStringLiteral("Коэффициент инфляции"));
            QCOMPARE(dialog->findChild<QPushButton *>("cmd_K_inf")->text(), QStringLiteral("Применить"));
            // places in pixels: twips / 15
            QCOMPARE(dialog->findChild<QWidget *>("Frame1")->geometry(), QRect(8, 8, 201, 97));
            // QRect takes x, y, width and height, with the position relative to the parent widget.
            // To get back to twips multiply by 15: a width of 49 is 735.
            QCOMPARE(valueField(dialog)->geometry(), QRect(8, 16, 49, 19));
            QCOMPARE(valueField(dialog)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
            QCOMPARE(dialog->findChild<QLabel *>("Label1")->pos(), QPoint(64, 19));
            QCOMPARE(dialog->findChild<QWidget *>("cmd_K_inf")->geometry(), QRect(56, 56, 81, 25));
            dialog->close();
        });
        openDialog();
        // Shows that the handler really ran. Had no dialog come up, the checks inside it would
        // have been skipped without a failure.
        QCOMPARE(m_program->boxes().answered(), 1);
        QCOMPARE(shown, QStringLiteral("1,25"));
        QVERIFY(focused);
        QCOMPARE(size, QSize(216, 115));
        QCOMPARE(title, QStringLiteral("Коэффициент инфляции"));
        QVERIFY(transient);
    }

    // Spaces around the value are dropped; the largest value is taken too.
    void appliedValueIsStored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<double>("kInf");
        // The stored line loses the outer spaces but keeps the decimal comma and ends in CR LF,
        // while the store holds the number 1.3.
        QTest::newRow("spaces around") << " 1,3 " << QByteArray("1,3\r\n") << 1.3;
        // The upper bound is inclusive: 1000000 is taken here, and 1000000,01 is refused in
        // refusedValueKeepsTheDialogOpen().
        QTest::newRow("the largest") << "1000000" << QByteArray("1000000\r\n") << 1e6;
    }

    void appliedValueIsStored()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        QFETCH(double, kInf);
        applyValue(typed);
        QCOMPARE(m_program->boxes().answered(), 1);
        QCOMPARE(readBytes(filePath()), stored);
        QCOMPARE(m_program->store().K_inf(), kInf);
    }

    void applyRefreshes()
    {
        applyValue(" 1,3 ");
        QCOMPARE(m_program->boxes().answered(), 1);
        QCOMPARE(kInfLabel(), QStringLiteral("Коэф.инфляции: 1,3"));

        // later estimates use it: 0.6 × 0.9 × 1.18 × 1.3 × 1000
        auto *area = m_program->window()->findChild<QLineEdit *>("txtArea");
        area->selectAll();
        QTest::keyClicks(area, "50");
        QTest::mouseClick(m_program->window()->findChild<QPushButton *>("cmdAccount_AUPS"), Qt::LeftButton);
        QCOMPARE(m_program->window()->findChild<QLabel *>("lblAUPS")->text(), QStringLiteral("828,36 руб."));

        // and so does the next start
        startWith(std::nullopt);
        // startWith(std::nullopt) leaves the file alone, so this 1,3 can only come from what the
        // dialog saved before the restart.
        QCOMPARE(kInfLabel(), QStringLiteral("Коэф.инфляции: 1,3"));
    }

    // What is not a number, or a number that gives no sensible price, is
    // refused with a notice; the dialog stays open, the file as it was.
    void refusedValueKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("notice");
        const QString notNumber = QStringLiteral("Ошибка ввода данных в поле 'Коэффициент инфляции'");
        // The notice repeats the entry as it was typed, less the outer spaces: " 1e308 " is named
        // as 1e308, and 1000000,01 keeps its comma.
        const auto unusable = [](const char *shown) {
            return QStringLiteral("С коэффициентом инфляции %1 цену не рассчитать: коэффициент инфляции должен "
                                  "быть больше 0 и не больше 1000000.")
                .arg(QString::fromUtf8(shown));
        };
        QTest::newRow("empty") << "" << notNumber;
        QTest::newRow("word") << "abc" << notNumber;
        // Only spaces around the value are dropped; one between the digits makes the entry not a
        // number.
        QTest::newRow("grouped") << "1 000" << notNumber;
        QTest::newRow("negative") << "-5" << unusable("-5");
        // 1e308 still fits in a double, so it passes as a number and is refused by the range
        // instead, with the other notice.
        QTest::newRow("largest power of ten") << " 1e308 " << unusable("1e308");
        QTest::newRow("zero") << "0" << unusable("0");
        // Negative zero compares equal to 0 and so fails "greater than 0", yet the notice keeps
        // the sign the user typed.
        QTest::newRow("negative zero") << "-0" << unusable("-0");
        QTest::newRow("above the largest") << "1000000,01" << unusable("1000000,01");
    }

    void refusedValueKeepsTheDialogOpen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        const Notice shown = applyWithNotice(typed);
        QCOMPARE(m_program->boxes().answered(), 2);
        QCOMPARE(shown.title, QStringLiteral("Внимание !!!"));
        QCOMPARE(shown.text, notice);
        QVERIFY(shown.stillOpen);
        QVERIFY(shown.focused);
        QCOMPARE(readBytes(filePath()), QByteArray("1,25\r\n"));
        QCOMPARE(m_program->store().K_inf(), 1.25);
    }

    // A file with a coefficient that gives no price: the label says so, and
    // «Расчет» names the coefficient (never the area) and how to set it,
    // leaving the price as it was, until a good value is applied.
    void unusableValueInTheFile_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("shown");
        QTest::newRow("negative") << QByteArray("-5") << "-5";
        // A value read from the file is shown as the program formats the number, 1E+308, unlike
        // the dialog's notice, which repeats the typed text.
        QTest::newRow("1e308") << QByteArray("1e308") << "1E+308";
    }

    void unusableValueInTheFile()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, shown);
        startWith(line + "\r\n");
        // Looked up after startWith(), because the widgets belong to the program that has just
        // been started. applyValue() below does not restart it, so the pointers stay good to the
        // end of the test.
        QLabel *kInf = m_program->find<QLabel>("lbl_K_inf");
        QCOMPARE(kInf->text(), QStringLiteral("Коэф.инфляции: ") + shown);
        QCOMPARE(kInf->accessibleDescription(),
                 QStringLiteral("В первой строке файла %1 записано %2, а коэффициент инфляции должен быть "
                                "больше 0 и не больше 1000000.\nЗадайте коэффициент: Файл → Коэф.инфляции ...")
                     .arg(QDir::toNativeSeparators(filePath()), shown));

        TypeInto(m_program->find<QLineEdit>("txtArea"), "50");
        QLabel *price = m_program->find<QLabel>("lblAUPS");
        // Taken before the click, so the test needs no knowledge of what the price label says at
        // the start; a refused calculation has to leave that text alone.
        const QString before = price->text();
        QString text;
        m_program->boxes().expect(ModalBoxes::clickOk(nullptr, &text));
        QTest::mouseClick(m_program->find<QPushButton>("cmdAccount_AUPS"), Qt::LeftButton);
        QCOMPARE(m_program->boxes().answered(), 1);
        QCOMPARE(text, QStringLiteral("С коэффициентом инфляции %1 цену не рассчитать: коэффициент инфляции должен "
                                      "быть больше 0 и не больше 1000000.\n"
                                      "Задайте коэффициент: Файл → Коэф.инфляции ...")
                           .arg(shown));
        QCOMPARE(price->text(), before);

        applyValue("1,3");
        QCOMPARE(kInf->accessibleDescription(), QString());
        QTest::mouseClick(m_program->find<QPushButton>("cmdAccount_AUPS"), Qt::LeftButton);
        // One notice from the first calculation plus the coefficient dialog make 2; the second
        // calculation must add no box.
        QCOMPARE(m_program->boxes().answered(), 2);
        QCOMPARE(price->text(), QStringLiteral("828,36 руб.")); // 0.6 × 0.9 × 1.18 × 1.3 × 1000
    }

    void closeBoxSavesNothing()
    {
        m_program->boxes().expect([](QWidget *dialog) {
            typeValue(dialog, "7");
            dialog->close();
        });
        // Spoils the label on purpose. Finding 1,25 there afterwards shows that the label is
        // written again after the dialog even when nothing was applied.
        m_program->window()->findChild<QLabel *>("lbl_K_inf")->setText("stale");
        openDialog();
        QCOMPARE(readBytes(filePath()), QByteArray("1,25\r\n"));
        QCOMPARE(m_program->store().K_inf(), 1.25);
        QCOMPARE(kInfLabel(), QStringLiteral("Коэф.инфляции: 1,25"));
    }

    void enterAndEscDoNotCloseIt()
    {
        bool stillOpen = false;
        m_program->boxes().expect([&](QWidget *dialog) {
            typeValue(dialog, "2");
            // Esc closes a QDialog by default and Enter presses its default button, so each key
            // goes to both the field and the button. Return and Enter are separate keys in Qt, the
            // second being the keypad's. The typed 2 differs from the stored 1,25, so an unwanted
            // save would show in the file.
            for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
                QTest::keyClick(valueField(dialog), key);
                QTest::keyClick(dialog->findChild<QPushButton *>("cmd_K_inf"), key);
            }
            stillOpen = dialog->isVisible();
            dialog->close();
        });
        openDialog();
        QVERIFY(stillOpen);
        QCOMPARE(readBytes(filePath()), QByteArray("1,25\r\n"));
    }

    void failedSaveIsShown()
    {
        // a folder where the file should be: the store cannot replace it
        QVERIFY(QFile::remove(filePath()));
        QVERIFY(QDir(m_dir->path()).mkdir("K_inf.txt"));
        // Passing content would make startWith() open the path for writing, which fails on a
        // folder. The restart makes the program meet the folder when it reads, hence the
        // coefficient 0 below.
        startWith(std::nullopt);

        const Notice shown = applyWithNotice("2");
        const QString &text = shown.text;
        QCOMPARE(m_program->boxes().answered(), 2);
        QCOMPARE(shown.title, QStringLiteral("Внимание !!!"));
        QVERIFY2(text.startsWith(QStringLiteral("Не удалось сохранить коэффициент инфляции")), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(filePath())), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("(на месте файла находится папка)")), qPrintable(text));
        QVERIFY(shown.stillOpen);
        QCOMPARE(m_program->store().K_inf(), 0.0);
        QVERIFY(QFileInfo(filePath()).isDir());
        QCOMPARE(kInfLabel(), QStringLiteral("Коэф.инфляции: 0"));
    }

    // The notice gives the disk's reason in the words a PDF's save uses.
    void fullDiskIsShown()
    {
        FullDisk disk(m_dir->path());
        if (!disk.mounted())
            QSKIP("cannot mount a small tmpfs here (needs root and mount rights); full-disk case not run");
        // The order matters: the file is written after the mount, so that it lies on the small
        // disk, and before fill(), while there is still room for it.
        startWith("1,25\r\n");
        QVERIFY(disk.fill());

        const Notice shown = applyWithNotice("2");
        QCOMPARE(m_program->boxes().answered(), 2);
        QCOMPARE(shown.text, QStringLiteral("Не удалось сохранить коэффициент инфляции в файл %1\n"
                                            "(на диске нет свободного места).\n"
                                            "Прежнее значение оставлено без изменений.")
                                 .arg(QDir::toNativeSeparators(filePath())));
        // The failed save must leave the old line whole, not cut short or emptied.
        QCOMPARE(readBytes(filePath()), QByteArray("1,25\r\n"));
        QCOMPARE(m_program->store().K_inf(), 1.25);
    }

    // "1," and 5000 zeros is a number, but its line is longer than the next
    // start reads: saving it would lose the coefficient.
    void valueThatWouldNotReadBackIsNotSaved()
    {
        const QString typed = "1," + QString(5000, u'0');
        // The text is 5002 characters long and equal to 1, so neither the number check nor the
        // range check stops it; only the check on reading it back does.
        const Notice shown = applyWithNotice(typed, pasteValue);
        QCOMPARE(m_program->boxes().answered(), 2);
        // Makes sure the field took the whole text. A shortened one could be saved normally, and
        // the test would no longer reach its case.
        QCOMPARE(shown.field, typed);
        QCOMPARE(shown.title, QStringLiteral("Внимание !!!"));
        QCOMPARE(shown.text, QStringLiteral("Не удалось сохранить коэффициент инфляции в файл %1\n"
                                            "(такую запись программа не прочитала бы обратно как то же число).\n"
                                            "Прежнее значение оставлено без изменений.")
                                 .arg(QDir::toNativeSeparators(filePath())));
        QVERIFY(shown.stillOpen);
        QCOMPARE(readBytes(filePath()), QByteArray("1,25\r\n"));
        QCOMPARE(m_program->store().K_inf(), 1.25);
        QCOMPARE(kInfLabel(), QStringLiteral("Коэф.инфляции: 1,25"));
    }

    // A program folder the user may not write, as after a system install:
    // «Применить» writes the user's own file, and a failure names that file.
    void readOnlyProgramFolderSavesTheUsersOwnFile_data()
    {
        QTest::addColumn<bool>("configFolderBlocked");
        QTest::newRow("saved") << false;
        QTest::newRow("config folder cannot be made") << true;
    }

    void readOnlyProgramFolderSavesTheUsersOwnFile()
    {
        QFETCH(bool, configFolderBlocked);
        QTemporaryDir config;
        // This folder does not exist yet. In the "saved" row the program has to create it; in the
        // other row a plain file takes its name, so creating it fails.
        const QString configFolder = config.filePath("velonara");
        if (configFolderBlocked) {
            QFile blocker(configFolder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        // No permissions are changed on disk: the false passed here makes the program folder count
        // as not writable. The label still shows 1,25 because that folder's file is read while the
        // user has none.
        startOn(ChooseCoefficientLocation(m_dir->path(), false, configFolder));
        QCOMPARE(kInfLabel(), QStringLiteral("Коэф.инфляции: 1,25"));

        QString text;
        m_program->boxes().expect([&](QWidget *dialog) {
            typeValue(dialog, "2");
            // Queued only for the row that raises a notice, and before the click, which does not
            // return until the notice is answered.
            if (configFolderBlocked)
                m_program->boxes().expect(ModalBoxes::clickOk(nullptr, &text));
            clickApply(dialog);
            // A successful save closes the dialog by itself; after a failed one it is still open
            // and would keep openDialog() waiting.
            if (dialog->isVisible())
                dialog->close();
        });
        openDialog();
        QCOMPARE(readBytes(filePath()), QByteArray("1,25\r\n"));
        if (configFolderBlocked) {
            QVERIFY2(text.contains(QDir::toNativeSeparators(configFolder + "/K_inf.txt")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("не удаётся создать папку %1: на месте папки находится файл")
                                       .arg(QDir::toNativeSeparators(configFolder))),
                     qPrintable(text));
            QCOMPARE(kInfLabel(), QStringLiteral("Коэф.инфляции: 1,25"));
        } else {
            QCOMPARE(readBytes(configFolder + "/K_inf.txt"), QByteArray("2\r\n"));
            QCOMPARE(kInfLabel(), QStringLiteral("Коэф.инфляции: 2"));
        }
    }

private:
    QString filePath() const { return m_dir->filePath("K_inf.txt"); }
    QString kInfLabel() const { return m_program->window()->findChild<QLabel *>("lbl_K_inf")->text(); }

    // A fresh start of the program on the test's folder.
    void startWith(const std::optional<QByteArray> &content)
    {
        // With std::nullopt the file stays as the previous run left it. Otherwise opening it
        // WriteOnly empties it first, and the end of this block closes it, so the bytes are on
        // disk before startOn() lets the program read them.
        if (content) {
            QFile file(filePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(*content);
        }
        startOn(CoefficientLocation{m_dir->path(), {}, false});
    }

    // Returns only when the dialog has closed, so the handler must already be queued. This is also
    // why handlers may capture the caller's locals by reference.
    void openDialog() { m_program->window()->findChild<QAction *>("mnu_K_inf")->trigger(); }
    // Types the value into the dialog and applies it, with no notice expected.
    void applyValue(const QString &typed)
    {
        // The handler does not close the dialog, since an accepted value does that. Use it for
        // good values only: a refused one would raise a notice that has no handler here.
        m_program->boxes().expect([typed](QWidget *dialog) {
            typeValue(dialog, typed);
            clickApply(dialog);
        });
        openDialog();
    }

    // What the dialog shows when the value applied brings up a notice; the
    // notice is answered, then the dialog closed.
    struct Notice {
        QString title;
        QString text;
        QString field;          // the value as the field shows it, applied
        bool stillOpen = false; // the dialog, after the notice
        bool focused = false;   // its field, after the notice
    };
    // The outer handler enters the value and reads the field back, then queues the inner handler
    // for the notice and clicks. The click returns once the notice is answered, so stillOpen and
    // focused describe the dialog the user comes back to. Two boxes are answered in all.
    Notice applyWithNotice(const QString &value, void (*enter)(QWidget *, const QString &) = typeValue)
    {
        Notice notice;
        m_program->boxes().expect([&](QWidget *dialog) {
            enter(dialog, value);
            notice.field = valueField(dialog)->text();
            m_program->boxes().expect(ModalBoxes::clickOk(&notice.title, &notice.text));
            clickApply(dialog);
            notice.stillOpen = dialog->isVisible();
            // Asks the dialog for its own focus child, which does not depend on which window is
            // active at that moment.
            notice.focused = dialog->focusWidget() == valueField(dialog);
            dialog->close();
        });
        openDialog();
        return notice;
    }
};

QTEST_MAIN(TestCoefficientDialog)
#include "test_coefficient_dialog.moc"
