/*
 * Drives the estimate window of a running program with simulated typing, keys and clicks, and
 * checks what it shows, which documents it writes and what it leaves in the job and the settings
 * file. A test prices columns in the main window or hands it a job, queues an answer with
 * boxes().expect(), and then opens the window by Ctrl+P or the menu. The answer runs while the
 * window is open: it queues answers for further boxes before the click that raises them, stores
 * what it sees in locals and closes the window. The checks after that compare the locals, and
 * answered() adds up over all openings in a test.
 */
#include "amount_in_words.h"
#include "document_text.h"
#include "estimate_file.h"
#include "estimate_rules.h"
#include "file_bytes.h"
#include "job_fixtures.h"
#include "program_test.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// QTest::addColumn and QFETCH carry InputField values through QVariant, which needs the type
// declared as a meta type, and the declaration has to stand outside any namespace.
Q_DECLARE_METATYPE(InputField)

namespace {

// The order matters: savedPdfHoldsTheShownEstimates() pairs these with its typed texts by index,
// and names the ones kept between openings by the same positions, 2, 4, 5 and 6. A field inserted
// here shifts those.
const char *const Fields[] = {"txtNumber", "txtObject",        "txtDesigner", "txtCustomer",
                              "txtHead",   "txtChiefEngineer", "txtCompiler"};
// CalculateButtons, KindBoxes and Prices run parallel: index 0 is АУПС, 1 is СОУЭ and 2 is ОС in
// all three. Test rows such as {0, 2} and the loops over kinds count on that order.
const char *const CalculateButtons[] = {"cmdAccount_AUPS", "cmdAccount_SO", "cmdAccount_OS"};
const char *const KindBoxes[] = {"chkAUPS", "chkSO", "chkOS"};
const char *const Outputs[] = {"cmdPrint", "cmdSavePdf", "cmdSaveOdt", "cmdSaveXlsx"};
const char *const Prices[] = {"lblAUPS", "lblSO", "lblOS"};
// Follows the kind's name in a check box whose price was made from other inputs, so a stale АУПС
// box reads "АУПС — расчет устарел". Tests compare whole captions with it, dash and leading blank
// included.
const QString OutOfDate = QStringLiteral(" — расчет устарел");
// The controls that cmdShowObjects unfolds. They stand apart from the names everyControlFits()
// checks first, because they are hidden while the job has no objects.
const char *const ObjectControls[] = {"lstObjects",      "cmdAddObject",    "cmdUpdateObject",
                                      "cmdToMainWindow", "cmdRenameObject", "cmdRepriceAll",
                                      "cmdRemoveObject", "cmdObjectUp",     "cmdObjectDown"};

// Searches all descendants of the window, not just its direct children. The result is null when
// there is no such name or the control is not of the asked type, and most callers use it without a
// check, so a renamed control stops the test at that point.
template <class Control = QWidget> Control *in(QWidget *window, const char *name)
{
    return window->findChild<Control *>(QLatin1String(name));
}

// Answers the save dialog with a path, recording the file name it proposed.
ModalBoxes::Answer chooseFile(const QString &path, QString *proposed)
{
    // The path is copied into the answer, but the pointer is kept as given, so the caller's string
    // must live until the box has been answered. The tests pass a local that outlasts the opening.
    return [path, proposed](QWidget *modal) {
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        // QVERIFY2 returns from the enclosing function, which here is just the lambda. The failure
        // is recorded, yet the test function itself goes on.
        QVERIFY2(chooser, "expected a file dialog");
        // fileNameEdit is the object name inside Qt's own file dialog. A native dialog of the
        // platform has no such child, so this works with the Qt one alone.
        auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        *proposed = name->text();
        // The folder is set apart from the name, so the name field gets a bare file name, as a
        // user would type it, and it is taken relative to that folder.
        chooser->setDirectory(QFileInfo(path).absolutePath());
        name->setText(QFileInfo(path).fileName());
        // The cast is needed because QFileDialog makes done() protected while QDialog has it
        // public; the call is virtual, so the file dialog's own done() still runs.
        // failedSaveKeepsWhatIsThere() depends on this way of closing, as its chosen name is that
        // of a folder.
        static_cast<QDialog *>(chooser)->done(QDialog::Accepted); // accept() would open a folder in the way
    };
}

// Answers the object's name dialog with a name, recording what it said.
ModalBoxes::Answer nameObject(const QString &name, QString *said = nullptr)
{
    // The caller may pass no string for the label text, in which case it is not recorded. As in
    // chooseFile(), a string that is passed has to outlive the answer.
    return [name, said](QWidget *modal) {
        // A box of another kind, such as a notice that nothing can be added, fails here instead of
        // being taken for the name dialog.
        auto *ask = qobject_cast<QInputDialog *>(modal);
        QVERIFY2(ask, "expected the object's name");
        if (said)
            *said = ask->labelText();
        ask->setTextValue(name);
        ask->accept();
    };
}

// The price as the document's cost column shows it, without its unit.
QString documentPrice(const QString &price)
{
    // Takes as many characters off the end as the unit has, groups the digits, and removes the
    // blanks again, since the page texts it is looked up in have theirs removed too. The price
    // must therefore end in the unit.
    return withoutBlanks(GroupedMoneyText(QStringView(price).chopped(QStringView(PriceUnit).size())));
}

// Reads the lines of the box «Пересчитать все» shows, and closes it.
ModalBoxes::Answer readChanges(QList<QStringList> *lines)
{
    // Appends to the caller's list one entry a table row, holding the cell texts from left to
    // right. A cell without an item would be dereferenced as null, so the table has to fill all
    // its cells.
    return [lines](QWidget *modal) {
        auto *table = modal->findChild<QTableWidget *>(QStringLiteral("tblPriceChanges"));
        QVERIFY2(table, "expected the changed prices");
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList line;
            for (int column = 0; column < table->columnCount(); ++column)
                line << table->item(row, column)->text();
            *lines << line;
        }
        // The box is modal: until this click closes it, the click on cmdRepriceAll that raised it
        // does not return to the answer of the estimate window.
        QTest::mouseClick(modal->findChild<QWidget *>(QStringLiteral("cmdClose")), Qt::LeftButton);
    };
}

// The object names from top to bottom, which is how the tests see the effect of adding, moving,
// renaming and removing without looking into the job.
QStringList listed(QWidget *dialog)
{
    QStringList names;
    auto *list = in<QListWidget>(dialog, "lstObjects");
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

} // namespace

// The running program, its temporary folder and its settings folder come from ProgramTest. What is
// seen inside an answer is mostly compared after the window has closed, because a failing check
// inside returns from the answer before the click that closes the window.
class TestEstimateDialog : public ProgramTest
{
    Q_OBJECT

public:
    // A coefficient of 1 is what the tests that work prices out themselves count on:
    // openedJobKeepsItsPrices() expects the new prices at kInf = 1, and
    // currentPricesLeaveTheJobUnchanged() saves its job at 1 so that nothing differs.
    TestEstimateDialog() { startWithCoefficient("1"); }

private slots:
    // A kind's box is there to tick only once its price has been calculated.
    void kindsFollowCalculations_data()
    {
        // The numbers are indexes into CalculateButtons and KindBoxes, not prices or counts: {0,
        // 2} presses the buttons of АУПС and ОС and expects the box of СОУЭ to stay disabled.
        QTest::addColumn<QList<int>>("calculated");
        QTest::newRow("none") << QList<int>{};
        QTest::newRow("АУПС and ОС") << QList<int>{0, 2};
        QTest::newRow("all") << QList<int>{0, 1, 2};
    }
    // Looks at the window twice in one opening: as it comes up, when the outputs must be enabled
    // exactly if something was calculated, and after all kinds are unticked, when they must be off
    // whatever was calculated.
    void kindsFollowCalculations()
    {
        QFETCH(QList<int>, calculated);
        TypeInto(m_program->find<QLineEdit>(QStringLiteral("txtArea")), QStringLiteral("100"));
        for (int kind : calculated)
            QTest::mouseClick(m_program->find<QPushButton>(CalculateButtons[kind]), Qt::LeftButton);
        QList<bool> enabled, checked, outputsBefore, outputsAfter;
        QStringList names;
        m_program->boxes().expect([&](QWidget *dialog) {
            for (const char *name : KindBoxes) {
                enabled << in<QCheckBox>(dialog, name)->isEnabled();
                checked << in<QCheckBox>(dialog, name)->isChecked();
            }
            for (const char *name : Outputs)
                outputsBefore << in(dialog, name)->isEnabled();
            // Unticking goes through setChecked(), which works on a disabled box too, so the same
            // loop serves the row where nothing was calculated.
            for (const char *name : KindBoxes)
                in<QCheckBox>(dialog, name)->setChecked(false);
            for (const char *name : Outputs)
                outputsAfter << in(dialog, name)->isEnabled();
            for (const char *name : Fields) {
                for (const QLabel *label : dialog->findChildren<QLabel *>()) {
                    // A field counts when a label is tied to it as its buddy and the label's text
                    // equals the field's accessible name. That must hold for all seven, so the sum
                    // below is 7; a missing label or a differing name makes it less.
                    if (label->buddy() == in(dialog, name) && label->text() == in(dialog, name)->accessibleName())
                        names << label->text();
                }
            }
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 1);
        for (int kind = 0; kind < 3; ++kind) {
            QCOMPARE(enabled[kind], calculated.contains(kind));
            QCOMPARE(checked[kind], calculated.contains(kind));
        }
        // All four outputs share one state. For {0, 2} the list must be four times true, and for
        // the empty row four times false.
        QCOMPARE(outputsBefore, QList<bool>(std::size(Outputs), !calculated.isEmpty()));
        QCOMPARE(outputsAfter, QList<bool>(std::size(Outputs), false));
        QCOMPARE(names.size(), int(std::size(Fields)));
    }

    // A price of zero cannot be billed: its box stays off and says why.
    void zeroPriceCannotBeIncluded()
    {
        // An area this small gives АУПС a price of 0,00, which is different from a kind that was
        // never calculated: the column has an estimate, but one with nothing to bill.
        TypeInto(m_program->find<QLineEdit>(QStringLiteral("txtArea")), QStringLiteral("0,5")); // below the table
        QTest::mouseClick(m_program->find<QPushButton>(CalculateButtons[0]), Qt::LeftButton);
        QTest::mouseClick(m_program->find<QPushButton>(CalculateButtons[1]), Qt::LeftButton);
        // These start at the opposite of what is expected, so the checks below cannot pass on
        // values that the answer did not set.
        bool enabled = true, checked = true, otherEnabled = true;
        QString why;
        m_program->boxes().expect([&](QWidget *dialog) {
            enabled = in<QCheckBox>(dialog, "chkAUPS")->isEnabled();
            checked = in<QCheckBox>(dialog, "chkAUPS")->isChecked();
            why = in<QCheckBox>(dialog, "chkAUPS")->toolTip();
            otherEnabled = in(dialog, "cmdSavePdf")->isEnabled();
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 1);
        QVERIFY(!enabled);
        QVERIFY(!checked);
        QCOMPARE(why, QStringLiteral("Цена АУПС — 0,00 руб.: в смету входят только цены больше нуля"));
        QVERIFY(!otherEnabled); // nothing else to put in the estimate
    }

    // The PDF holds what was typed and each column's last estimate, not what
    // the fields hold now; the firm's lines are there at the next opening, the
    // job's own (number, object, customer) are not, the job having no objects.
    void savedPdfHoldsTheShownEstimates()
    {
        // Calculates at 1000, then types 5000 without calculating again. The document must follow
        // the inputs the prices were made from, and the later area may show just as the reason why
        // a row is out of date.
        TypeInto(m_program->find<QLineEdit>(QStringLiteral("txtArea")), QStringLiteral("1000"));
        m_program->find<QCheckBox>(QStringLiteral("chk1"))->setChecked(true);
        for (const char *name : CalculateButtons)
            QTest::mouseClick(m_program->find<QPushButton>(name), Qt::LeftButton);
        QStringList prices;
        // Five characters are the blank and «руб.», so "1000,00 руб." becomes "1000,00", the form
        // in which the page and KopecksOfMoneyText() are given the price.
        for (const char *label : Prices)
            prices << m_program->find<QLabel>(QLatin1String(label))->text().chopped(5); // « руб.»
        // From here on all three columns are out of date, so the window opens with their boxes
        // unticked, and the answer has to tick them by hand.
        TypeInto(m_program->find<QLineEdit>(QStringLiteral("txtArea")), QStringLiteral("5000"));

        // In the order of Fields: number, object, designer, customer, head, chief engineer and
        // compiler. The last check picks the remembered ones out by these indexes.
        const QStringList typed{QStringLiteral("7-Б"),          QStringLiteral("Склад № 3, стадия Р"),
                                QStringLiteral("ООО «Сигнал»"), QStringLiteral("ИП Кузнецов"),
                                QStringLiteral("Орлов О. О."),  QStringLiteral("Белов Б. Б."),
                                QStringLiteral("Зайцева З. З.")};
        const QString path = m_dir->filePath(QStringLiteral("смета.pdf"));
        QString proposed;
        m_program->boxes().expect([&](QWidget *dialog) {
            for (std::size_t i = 0; i < std::size(Fields); ++i)
                TypeInto(in<QLineEdit>(dialog, Fields[i]), typed[int(i)]);
            // A plain mouseClick lands in the middle of the widget, and a check box reacts just on
            // its indicator and text, which a wide box may not have there. The point 8 pixels from
            // the left edge at half height falls on the indicator.
            for (const char *name : KindBoxes) // out of date, so left out unless ticked
                QTest::mouseClick(in(dialog, name), Qt::LeftButton, {}, QPoint(8, in(dialog, name)->height() / 2));
            // Enter in a field must not trigger a default button. If it saved or printed, another
            // box would come up, and the count of 2 below, the window and one file dialog, would
            // not hold.
            QTest::keyClick(in(dialog, "txtCompiler"), Qt::Key_Return); // prints and saves nothing
            m_program->boxes().expect(chooseFile(path, &proposed));
            QTest::mouseClick(in(dialog, "cmdSavePdf"), Qt::LeftButton);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 2);
        // The number typed into the window goes into the proposed name, before the date.
        // saveProposesEachFormatsSuffix() types no number and gets the name without that part.
        QCOMPARE(proposed, QStringLiteral("Смета_7-Б_%1.pdf").arg(QDate::currentDate().toString("dd.MM.yyyy")));

        const QString text = withoutBlanks(pdfText(path));
        QVERIFY2(!text.isEmpty(), "no PDF, or pdftotext read nothing");
        QStringList expected = typed;
        expected << QStringLiteral("площадь 1000 м²")
                 << QStringLiteral("Формировать импульс на управление системами пожарной защиты");
        // Adds the prices in whole kopecks, so that no rounding comes in, and expects the sum
        // written out in words on the page. A price that cannot be read counts as 0, and the words
        // then differ from those in the document.
        qint64 total = 0;
        for (const QString &price : prices) {
            expected << price;
            total += KopecksOfMoneyText(price).value_or(0);
        }
        expected << *AmountInWords(total);
        for (const QString &value : expected)
            QVERIFY2(text.contains(withoutBlanks(value)), qPrintable(value));
        // The new area does stand in the text, in the notes counted below as "(1000→5000)", but
        // there a bracket follows it. With the unit after it, it would be the area of the estimate
        // itself.
        QVERIFY(!text.contains(QStringLiteral("5000м²")));
        // Each row ticked though out of date says so on the page.
        QCOMPARE(text.count(withoutBlanks(QStringLiteral("Расчет устарел, исходные данные изменены: "
                                                         "площадь объекта (1000 → 5000)"))),
                 3);

        // A second opening in the same run shows what was remembered. The number, object and
        // customer come back empty and the other four as typed.
        QStringList shown;
        m_program->boxes().expect([&](QWidget *dialog) {
            for (const char *name : Fields)
                shown << in<QLineEdit>(dialog, name)->text();
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 3);
        QCOMPARE(shown, QStringList({QString(), QString(), typed[2], QString(), typed[4], typed[5], typed[6]}));
    }

    // Each save proposes its format's suffix, and another format chosen in the
    // dialog changes it; Ctrl+S saves in the format last saved in, at the next
    // opening too.
    void saveProposesEachFormatsSuffix()
    {
        // Two openings: the first saves as XLSX and goes through the format list on the way, the
        // second asks for a save by Ctrl+S and must be offered XLSX again without the format being
        // named.
        TypeInto(m_program->find<QLineEdit>(QStringLiteral("txtArea")), QStringLiteral("100"));
        QTest::mouseClick(m_program->find<QPushButton>(QStringLiteral("cmdAccount_OS")), Qt::LeftButton);
        const QString today = QDate::currentDate().toString("dd.MM.yyyy");
        // Without a suffix on purpose of the check below: the name typed into the dialog is
        // «смета», and the file must appear as «смета.xlsx», so the dialog's default suffix has to
        // be the one for the format.
        const QString workbook = m_dir->filePath(QStringLiteral("смета"));
        QString proposed, switched, suffix;
        m_program->boxes().expect([&](QWidget *dialog) {
            // An answer queued from within an answer: the estimate window is open by now, and the
            // file dialog will come up during the click on cmdSaveXlsx, while the outer answer is
            // still running.
            m_program->boxes().expect([&](QWidget *modal) {
                auto *chooser = qobject_cast<QFileDialog *>(modal);
                QVERIFY(chooser);
                auto *types = chooser->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                proposed = name->text();
                // The arrow key changes the current format without opening the list, and the
                // proposed name must follow at once. The next key goes back to XLSX, after which
                // the default suffix has to be that of XLSX again, not of ODT.
                QTest::keyClick(types, Qt::Key_Up); // from XLSX to ODT
                switched = name->text();
                QTest::keyClick(types, Qt::Key_Down);
                suffix = chooser->defaultSuffix();
                chooser->setDirectory(QFileInfo(workbook).absolutePath());
                name->setText(QFileInfo(workbook).fileName());
                static_cast<QDialog *>(chooser)->done(QDialog::Accepted);
            });
            QTest::mouseClick(in(dialog, "cmdSaveXlsx"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 2);
        QCOMPARE(proposed, QStringLiteral("Смета_%1.xlsx").arg(today));
        QCOMPARE(switched, QStringLiteral("Смета_%1.odt").arg(today));
        QCOMPARE(suffix, QStringLiteral("xlsx"));
        QFile saved(workbook + QStringLiteral(".xlsx"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // A workbook is a ZIP archive. The names of its parts are stored in it as plain bytes even
        // when the contents are compressed, so finding this one in the raw file shows the format
        // without unpacking.
        QVERIFY(saved.readAll().contains("xl/workbook.xml"));

        QString again;
        m_program->boxes().expect([&](QWidget *dialog) {
            m_program->boxes().expect([&](QWidget *modal) {
                again = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
                // Cancelled after the name has been read, so the second opening writes nothing.
                // The proposed name is all that is needed to tell the format.
                static_cast<QDialog *>(modal)->done(QDialog::Rejected);
            });
            // Shortcuts are delivered to the active window alone, and activation happens through
            // events from the platform, so the test waits for it before pressing Ctrl+S.
            dialog->activateWindow();
            QTRY_VERIFY(dialog->isActiveWindow());
            QTest::keyClick(in(dialog, "txtNumber"), Qt::Key_S, Qt::ControlModifier);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        // Two boxes from the first opening and two from the second. A Ctrl+S that reached nothing
        // would leave the last answer waiting and the count at 3.
        QCOMPARE(m_program->boxes().answered(), 4);
        QCOMPARE(again, QStringLiteral("Смета_%1.xlsx").arg(today));
    }

    // A file that cannot be written gives a notice, and what was there stays.
    void failedSaveKeepsWhatIsThere()
    {
        TypeInto(m_program->find<QLineEdit>(QStringLiteral("txtArea")), QStringLiteral("100"));
        QTest::mouseClick(m_program->find<QPushButton>(QStringLiteral("cmdAccount_SO")), Qt::LeftButton);
        // The obstacle is a folder with the very name of the file to save, and with another folder
        // inside it. It cannot be replaced by a file or removed as an empty folder, so the save
        // fails whatever rights the user running the test has.
        const QString inTheWay = m_dir->filePath(QStringLiteral("смета.odt"));
        QVERIFY(QDir().mkpath(inTheWay + QStringLiteral("/inside")));
        QString proposed, title, notice;
        m_program->boxes().expect([&](QWidget *dialog) {
            // The answers are used in the order they were queued: the file dialog takes the first,
            // the notice of the failed save the second. Swapped, both would meet a box of the
            // wrong kind.
            m_program->boxes().expect(chooseFile(inTheWay, &proposed));
            m_program->boxes().expect(ModalBoxes::clickOk(&title, &notice));
            QTest::mouseClick(in(dialog, "cmdSaveOdt"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 3);
        QVERIFY(proposed.endsWith(QStringLiteral(".odt")));
        QCOMPARE(title, QStringLiteral("Внимание !!!"));
        QVERIFY2(notice.startsWith(QStringLiteral("Не удалось сохранить смету в файл ") + inTheWay),
                 qPrintable(notice));
        QVERIFY(QFileInfo(inTheWay + QStringLiteral("/inside")).isDir());
    }

    // A price made before the inputs changed is shown as such, says what
    // changed, and stays out of the estimate unless the user ticks it.
    void outOfDateRowsAreLeftOut()
    {
        // All three columns are priced at 3200, and the area is then changed to 5200. The tooltips
        // must name the input with both values, the priced one first.
        calculateAt(QStringLiteral("3200"));
        type("txtArea", QStringLiteral("5200"));
        QStringList texts, tips;
        QList<bool> enabled, checked;
        bool outputs = true, again = false;
        m_program->boxes().expect([&](QWidget *dialog) {
            for (const char *name : KindBoxes) {
                texts << in<QCheckBox>(dialog, name)->text();
                tips << in(dialog, name)->toolTip();
                enabled << in(dialog, name)->isEnabled();
                checked << in<QCheckBox>(dialog, name)->isChecked();
            }
            for (const char *name : Outputs)
                outputs = outputs && in(dialog, name)->isEnabled();
            again = in(dialog, "cmdRecalculate")->isEnabled();
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 1);
        QCOMPARE(texts, (QStringList{"АУПС" + OutOfDate, "СОУЭ" + OutOfDate, "ОС" + OutOfDate}));
        for (const QString &tip : std::as_const(tips))
            QVERIFY2(tip.contains(QStringLiteral("площадь объекта (3200 → 5200)")), qPrintable(tip));
        // Out of date does not mean disabled: the boxes can still be ticked, unlike those of a
        // kind with no price or a price of zero. They just do not start ticked.
        QCOMPARE(enabled, QList<bool>(3, true));
        QCOMPARE(checked, QList<bool>(3, false));
        QVERIFY(!outputs);
        QVERIFY(again);
    }

    // «Пересчитать» prices the out-of-date columns as their «Расчет» would,
    // in the main window too, and leaves a kind never calculated alone.
    void recalculatingPricesTheOutOfDateColumns()
    {
        // Prices two kinds of three, so that one run shows both effects of «Пересчитать»: АУПС and
        // СОУЭ get new prices, and ОС, which has none, stays without.
        type("txtArea", QStringLiteral("3200"));
        click("cmdAccount_AUPS");
        click("cmdAccount_SO");
        const QString before = m_program->find<QLabel>(QStringLiteral("lblAUPS"))->text();
        type("txtArea", QStringLiteral("5200"));
        const QString path = m_dir->filePath(QStringLiteral("смета.pdf"));
        QString proposed;
        QStringList texts;
        QList<bool> checked;
        bool again = true, osEnabled = true;
        m_program->boxes().expect([&](QWidget *dialog) {
            // The captions and ticks are read after this click, in the same opening: the window
            // has to bring its boxes up to date itself, drop the suffix and tick the repriced
            // kinds.
            QTest::mouseClick(in(dialog, "cmdRecalculate"), Qt::LeftButton);
            for (const char *name : KindBoxes) {
                texts << in<QCheckBox>(dialog, name)->text();
                checked << in<QCheckBox>(dialog, name)->isChecked();
            }
            again = in(dialog, "cmdRecalculate")->isEnabled();
            osEnabled = in(dialog, "chkOS")->isEnabled();
            m_program->boxes().expect(chooseFile(path, &proposed));
            QTest::mouseClick(in(dialog, "cmdSavePdf"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 2);
        QCOMPARE(texts, (QStringList{"АУПС", "СОУЭ", "ОС"}));
        QCOMPARE(checked, (QList<bool>{true, true, false}));
        QVERIFY(!again);
        QVERIFY(!osEnabled);

        auto *aups = m_program->find<QLabel>(QStringLiteral("lblAUPS"));
        const QString after = aups->text();
        QVERIFY(after != before);
        QVERIFY(!aups->font().italic());
        // The text of a column that has not been calculated, with two blanks before the unit.
        // Anything else here would mean that «Пересчитать» also priced ОС.
        QCOMPARE(m_program->find<QLabel>(QStringLiteral("lblOS"))->text(), QStringLiteral("0  руб."));
        // Pressing the column's own button on the unchanged inputs must give the same text. That
        // ties the two ways of pricing together without writing an amount into the test.
        click("cmdAccount_AUPS"); // the button itself gives the same price
        QCOMPARE(aups->text(), after);
        const QString text = withoutBlanks(pdfText(path));
        QVERIFY(text.contains(withoutBlanks(after.chopped(5))));
        QVERIFY(text.contains(QStringLiteral("площадь5200м²")));
        // Neither the old area nor the note about stale prices may be left in the document, since
        // the rows were repriced before it was saved.
        QVERIFY(!text.contains(QStringLiteral("3200")));
        QVERIFY(!text.contains(QStringLiteral("Расчетустарел")));
    }

    // A wrong input stops «Пересчитать» at the first column that reads it,
    // with the main window's own notice; the estimate window stays, and the
    // focus waits in the field for when it closes.
    void recalculatingAWrongInputGivesItsNotice_data()
    {
        // The columns are the field to spoil, the input the notice must name, and the three
        // captions expected after the refused recalculation.
        QTest::addColumn<QString>("field");
        QTest::addColumn<InputField>("named");
        QTest::addColumn<QStringList>("kinds"); // as the boxes read afterwards
        const QStringList allOut{"АУПС" + OutOfDate, "СОУЭ" + OutOfDate, "ОС" + OutOfDate};
        // The area goes into all three kinds, so spoiling it makes all of them out of date, and
        // the first one already stops the run.
        QTest::newRow("area, which every kind reads") << QStringLiteral("txtArea") << InputField::Area << allOut;
        // СОУЭ, after АУПС, waits though its own inputs are good; ОС never read the field.
        QTest::newRow("platforms, which АУПС reads first") << QStringLiteral("txtPlatforms") << InputField::Platforms
                                                           << QStringList{"АУПС" + OutOfDate, "СОУЭ" + OutOfDate, "ОС"};
    }
    void recalculatingAWrongInputGivesItsNotice()
    {
        QFETCH(QString, field);
        QFETCH(InputField, named);
        QFETCH(QStringList, kinds);
        calculateAt(QStringLiteral("3200"));
        QStringList before;
        for (const char *name : Prices)
            before << m_program->find<QLabel>(QLatin1String(name))->text();
        // The last two characters are letters that look like zeros. The text is not a number, so
        // the column reading it must refuse, and what the notice says is compared with
        // InputErrorMessage() for that field.
        TypeInto(m_program->find<QLineEdit>(field), QStringLiteral("32ОО"));
        // Makes СОУЭ out of date by an input of its own that is valid. In the row for platforms
        // this shows that the run ends at АУПС and does not go on to a column it could have
        // priced.
        m_program->find<QCheckBox>(QStringLiteral("chk4"))->setChecked(true); // СОУЭ's
        // Puts the focus somewhere else first. The last check could otherwise pass just because
        // typing had left the focus in the field.
        m_program->find<QWidget>(QStringLiteral("chk1"))->setFocus();
        QString title, notice;
        bool stayed = false;
        QStringList texts;
        m_program->boxes().expect([&](QWidget *dialog) {
            m_program->boxes().expect(ModalBoxes::clickOk(&title, &notice));
            QTest::mouseClick(in(dialog, "cmdRecalculate"), Qt::LeftButton);
            // The window must survive the notice, and its button must still be enabled, because
            // the columns are as out of date as they were.
            stayed = dialog->isVisible() && in(dialog, "cmdRecalculate")->isEnabled();
            for (const char *name : KindBoxes)
                texts << in<QCheckBox>(dialog, name)->text();
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 2); // one notice, not one a column
        QCOMPARE(title, QStringLiteral("Внимание !!!"));
        QCOMPARE(notice, InputErrorMessage(FieldLabel(named)));
        QVERIFY(stayed);
        QCOMPARE(texts, kinds);
        // A stopped recalculation changes no price: the labels of the main window must read
        // exactly as before the wrong text was typed.
        for (int kind = 0; kind < 3; ++kind)
            QCOMPARE(m_program->find<QLabel>(QLatin1String(Prices[kind]))->text(), before[kind]);
        // focusWidget() gives the child that has the focus within its window, whether or not that
        // window is active, so the check does not depend on the window manager handing activation
        // back.
        QCOMPARE(m_program->window()->focusWidget(), m_program->find<QWidget>(field));
    }

    // The date is today's unless the user sets another, and the contract is
    // the one typed; both reach the file, and neither is remembered.
    void dateAndContractAreTheEstimatesOwn()
    {
        // The first opening sets a date and a contract and saves them to a file, the second shows
        // that neither was remembered: the date is today's again and the contract is empty.
        type("txtArea", QStringLiteral("100"));
        click("cmdAccount_OS");
        const QString path = m_dir->filePath(QStringLiteral("смета.odt"));
        QString proposed, format;
        QDate shownDate;
        m_program->boxes().expect([&](QWidget *dialog) {
            auto *date = in<QDateEdit>(dialog, "txtDate");
            shownDate = date->date();
            format = date->displayFormat();
            QVERIFY(in<QLineEdit>(dialog, "txtContract")->text().isEmpty());
            // A fixed date differing from today's tells the date that was set from a default one.
            // It must reach both the proposed name and the line in the document, written as
            // 15.01.2027.
            date->setDate(QDate(2027, 1, 15));
            TypeInto(in<QLineEdit>(dialog, "txtContract"), QStringLiteral("договору № 15 от 01.02.2026"));
            m_program->boxes().expect(chooseFile(path, &proposed));
            QTest::mouseClick(in(dialog, "cmdSaveOdt"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 2);
        QCOMPARE(shownDate, QDate::currentDate());
        QCOMPARE(format, QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(proposed, QStringLiteral("Смета_15.01.2027.odt"));
        const QString text = withoutBlanks(odtText(path));
        QVERIFY(text.contains(withoutBlanks(QStringLiteral("Приложение к договору № 15 от 01.02.2026"))));
        // With a contract typed, the blank line to fill in by hand, with its hint in brackets,
        // must be gone, not merely followed by the contract.
        QVERIFY(!text.contains(QStringLiteral("______(договору")));
        QVERIFY(text.contains(QStringLiteral("Датасоставления:15.01.2027")));

        QString contract;
        m_program->boxes().expect([&](QWidget *dialog) {
            shownDate = in<QDateEdit>(dialog, "txtDate")->date();
            contract = in<QLineEdit>(dialog, "txtContract")->text();
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 3);
        QCOMPARE(shownDate, QDate::currentDate());
        QCOMPARE(contract, QString());
    }

    // The document spells a caption the window keeps with its slip; the
    // window's check box stays as it is.
    void documentSpellsTheCaptionCorrectly()
    {
        type("txtArea", QStringLiteral("100"));
        // The window's caption has «совмещнных» and the document «совмещенных». Both spellings are
        // checked, so changing the caption in the window fails this test just as losing the
        // corrected form in the document does.
        auto *manual = m_program->find<QCheckBox>(QStringLiteral("chk2"));
        manual->setChecked(true);
        click("cmdAccount_AUPS");
        const QString path = m_dir->filePath(QStringLiteral("смета.odt"));
        QString proposed;
        m_program->boxes().expect([&](QWidget *dialog) {
            m_program->boxes().expect(chooseFile(path, &proposed));
            QTest::mouseClick(in(dialog, "cmdSaveOdt"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 2);
        const QString text = withoutBlanks(odtText(path));
        QVERIFY(text.contains(
            withoutBlanks(QStringLiteral("Проектирование установок совмещенных с ручными пожарными извещателями"))));
        QVERIFY(!text.contains(QStringLiteral("совмещнных")));
        QCOMPARE(manual->text(),
                 QStringLiteral("Проектирование установок совмещнных с ручными пожарными извещателями"));
    }

    // With the program's own font, or the user's up to 16 pt, the window opens
    // inside the screen and shows every control whole, none over another;
    // what its height cannot hold scrolls.
    void everyControlFits_data()
    {
        // 0 is no size but a mark for leaving the program's font alone. The other rows set a font
        // of that many points for the whole application.
        QTest::addColumn<int>("points");
        QTest::newRow("the program's font") << 0;
        for (const int points : {8, 12, 14, 16})
            QTest::addRow("%d pt", points) << points;
    }

    // Collects faults as texts during one opening and reports them together at the end, so one run
    // names all controls that do not fit. Positions are compared twice, with the objects' controls
    // folded and unfolded.
    void everyControlFits()
    {
        QFETCH(int, points);
        // Kept to be put back after the window closes and before the first check. A failing check
        // leaves the function at once, and the larger font would stay for the tests that follow.
        const QFont programFont = QApplication::font();
        if (points > 0)
            QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), points));
        calculateAt(QStringLiteral("3200"));
        type("txtArea", QStringLiteral("5200")); // the kinds' longest captions
        QStringList names{"txtDate", "txtContract", "cmdRecalculate", "cmdClose", "cmdShowObjects"};
        for (const char *name : Fields)
            names << name;
        for (const char *name : KindBoxes)
            names << name;
        for (const char *name : Outputs)
            names << name;
        QStringList faults;
        QRect frame;
        QSize size;
        m_program->boxes().expect([&](QWidget *dialog) {
            // The frame includes the window's decoration and the size does not. The frame is what
            // must be inside the screen, and the difference between the two is needed for the
            // expected size.
            frame = dialog->frameGeometry();
            size = dialog->size();
            // With larger fonts the fields may scroll. With the program's own font they have to
            // fit without.
            if (points == 0 && in<QScrollArea>(dialog, "sideScroll")->verticalScrollBar()->isVisible())
                faults << "the fields scroll at the program's font";
            const QWidget *side = in<QScrollArea>(dialog, "sideScroll")->widget();
            // Places are taken relative to the scrolled widget and not to the window. A control
            // that is scrolled out of view still counts as in its place, while one sticking out of
            // the widget does not.
            auto place = [side](const QWidget *control) {
                return QRect(control->mapTo(side, QPoint(0, 0)), control->size());
            };
            for (const QString &name : std::as_const(names)) {
                const QWidget *control = dialog->findChild<QWidget *>(name);
                // A control that is not found is reported like a hidden one, so a name gone from
                // the window appears among the faults instead of ending the run.
                if (!control || !control->isVisible() || !side->rect().contains(place(control)))
                    faults << name + " not in sight";
                else if (control->sizeHint().width() > control->width())
                    faults << name + " cut short";
                for (const QString &otherName : std::as_const(names)) {
                    const QWidget *other = dialog->findChild<QWidget *>(otherName);
                    // The comparison of names takes a pair in one order alone: "cmdClose" is held
                    // against "txtDate", but not the reverse, and no control against itself.
                    if (control && other && name < otherName && place(control).intersects(place(other)))
                        faults << name + " over " + otherName;
                }
            }
            for (const QLabel *label : side->findChildren<QLabel *>()) {
                // A wrapping label can be narrow and still whole if it is high enough, so its
                // needed height at the present width decides. A label on one line is cut when its
                // preferred width is more than it has.
                const bool cut = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                                   : label->sizeHint().width() > label->width();
                if (label->isVisible() && cut)
                    faults << "«" + label->text() + "» cut short";
            }
            // Unfolded, the objects' controls fit the side too, which may then scroll.
            QTest::mouseClick(in(dialog, "cmdShowObjects"), Qt::LeftButton);
            // Unfolding posts layout requests rather than moving the controls at once. Without
            // handling them here, the loop below would measure the old places.
            QCoreApplication::sendPostedEvents(); // the side lays itself out again
            for (const char *name : ObjectControls) {
                const QWidget *control = in(dialog, name);
                if (!control->isVisible() || !side->rect().contains(place(control)))
                    faults << QLatin1String(name) + " not in sight";
                else if (control->sizeHint().width() > control->width())
                    faults << QLatin1String(name) + " cut short";
                for (const char *otherName : ObjectControls) {
                    if (qstrcmp(name, otherName) < 0 && place(control).intersects(place(in(dialog, otherName))))
                        faults << QLatin1String(name) + " over " + QLatin1String(otherName);
                }
            }
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QApplication::setFont(programFont);
        QCOMPARE(m_program->boxes().answered(), 1);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Checked on the available part of the screen, which leaves out panels and docks. The
        // message gives the position and size of the frame, such as "0,0 944×610".
        QVERIFY2(
            screen.contains(frame),
            qPrintable(
                QStringLiteral("%1,%2 %3×%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        // The designed size, reduced where the screen less the decoration is smaller. With 800×600
        // available and a decoration of 4×30, the room is 796×570, and that is the size expected
        // instead of 940×580.
        if (points == 0) // as designed, where the screen has room
            QCOMPARE(size, QSize(940, 580).boundedTo(screen.size() - (frame.size() - size)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    }

    // Objects come from the main window's current prices, an out-of-date
    // one left out with a word; they move, go back to the main window and
    // are removed, and the main window holds the job they make.
    void objectsMakeTheJob()
    {
        // Three openings build one job: the first adds an object with all prices current, the
        // second one with АУПС out of date, and the third is refused an object, then moves, loads
        // and removes. Later steps depend on the rows the earlier ones left.
        calculateAt(QStringLiteral("3200"));
        QString said;
        QString refused;
        QStringList added;
        QStringList moved;
        QStringList left;
        QString areaBack;
        QString soBack;
        m_program->boxes().expect([&](QWidget *dialog) {
            QVERIFY(!in(dialog, "lstObjects")->isVisible()); // folded while the job has none
            QTest::mouseClick(in(dialog, "cmdShowObjects"), Qt::LeftButton);
            m_program->boxes().expect(nameObject(QStringLiteral("Корпус 1")));
            QTest::mouseClick(in(dialog, "cmdAddObject"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        // СОУЭ and ОС current at 5200, АУПС left out of date.
        type("txtArea", QStringLiteral("5200"));
        click("cmdAccount_SO");
        click("cmdAccount_OS");
        m_program->boxes().expect([&](QWidget *dialog) {
            QVERIFY(in(dialog, "lstObjects")->isVisible()); // unfolded: the job has objects
            m_program->boxes().expect(nameObject(QStringLiteral("Склад"), &said));
            QTest::mouseClick(in(dialog, "cmdAddObject"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        // Nothing current: nothing added, and the notice says why.
        type("txtArea", QStringLiteral("7000"));
        m_program->boxes().expect([&](QWidget *dialog) {
            m_program->boxes().expect(ModalBoxes::clickOk(nullptr, &refused));
            QTest::mouseClick(in(dialog, "cmdAddObject"), Qt::LeftButton);
            // Read right after the refused attempt. The list must still hold just the two objects
            // from the earlier openings.
            added = listed(dialog);
            // Row 1 is «Склад». Moving it up gives «Склад», «Корпус 1», and as the button is then
            // disabled, the selection must have moved along with the object.
            in<QListWidget>(dialog, "lstObjects")->setCurrentRow(1);
            QTest::mouseClick(in(dialog, "cmdObjectUp"), Qt::LeftButton);
            moved = listed(dialog);
            QVERIFY(!in(dialog, "cmdObjectUp")->isEnabled()); // at the top
            // Moves the same object down again, which works without selecting it anew. Row 0 is
            // then «Корпус 1» and row 1 «Склад», as the next steps assume.
            QTest::mouseClick(in(dialog, "cmdObjectDown"), Qt::LeftButton);
            in<QListWidget>(dialog, "lstObjects")->setCurrentRow(0);
            QTest::mouseClick(in(dialog, "cmdToMainWindow"), Qt::LeftButton);
            // The main window is read while the estimate window is still open, so the inputs must
            // have been put back at the click and not on closing.
            areaBack = m_program->find<QLineEdit>(QStringLiteral("txtArea"))->text();
            soBack = in<QCheckBox>(dialog, "chkSO")->text();
            in<QListWidget>(dialog, "lstObjects")->setCurrentRow(1);
            QTest::mouseClick(in(dialog, "cmdRemoveObject"), Qt::LeftButton);
            left = listed(dialog);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        // Three openings, two name dialogs and one notice. Moving, taking back to the main window
        // and removing must not ask anything, or the count would be higher.
        QCOMPARE(m_program->boxes().answered(), 6);
        QCOMPARE(added, QStringList({QStringLiteral("Корпус 1"), QStringLiteral("Склад")}));
        QCOMPARE(moved, QStringList({QStringLiteral("Склад"), QStringLiteral("Корпус 1")}));
        QVERIFY2(said.contains(QStringLiteral("Цены АУПС рассчитаны до изменения исходных данных")), qPrintable(said));
        QVERIFY2(refused.contains(QStringLiteral("Пересчитать")), qPrintable(refused));
        // «Корпус 1» went back at 3200, at which the columns priced at 7000 are out of date.
        QCOMPARE(areaBack, QStringLiteral("3200"));
        QVERIFY2(soBack.endsWith(OutOfDate), qPrintable(soBack));
        QCOMPARE(left, QStringList({QStringLiteral("Корпус 1")}));
        const EstimateJob &job = m_program->window()->job();
        QCOMPARE(job.objects().size(), 1);
        QCOMPARE(job.objects()[0].name, QStringLiteral("Корпус 1"));
        // The kind is dereferenced without a check, so АУПС must be present in the object. Its
        // input is the text typed at the time, which stays 3200 although the main window went on
        // to other areas.
        QCOMPARE(job.objects()[0].kinds[KindIndex(EstimateKind::AUPS)]->input.areaText, QStringLiteral("3200"));
        QVERIFY(m_program->window()->jobChanged());
        // The asterisk in the title marks a job with changes not yet saved. It has to agree with
        // jobChanged().
        QVERIFY(m_program->window()->windowTitle().contains(u'*'));
    }

    // Two objects' rows under their names, numbered through, with one total;
    // the job saved through the main window and opened again gives the same
    // document, its header kept.
    void jobDocumentSurvivesTheFile()
    {
        // Compares the text of two PDFs, one made while the job was being put together and one
        // after saving it, opening it and making the document again. Anything the job file loses
        // that reaches the page shows up as a difference.
        calculateAt(QStringLiteral("3200"));
        const QString first = m_dir->filePath(QStringLiteral("первая.pdf"));
        const QString second = m_dir->filePath(QStringLiteral("вторая.pdf"));
        QString proposed;
        m_program->boxes().expect([&](QWidget *dialog) {
            TypeInto(in<QLineEdit>(dialog, "txtNumber"), QStringLiteral("12/А"));
            TypeInto(in<QLineEdit>(dialog, "txtContract"), QStringLiteral("договору № 15"));
            QTest::mouseClick(in(dialog, "cmdShowObjects"), Qt::LeftButton);
            m_program->boxes().expect(nameObject(QStringLiteral("Корпус 1")));
            QTest::mouseClick(in(dialog, "cmdAddObject"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        calculateAt(QStringLiteral("5200"));
        m_program->boxes().expect([&](QWidget *dialog) {
            m_program->boxes().expect(nameObject(QStringLiteral("Гараж")));
            QTest::mouseClick(in(dialog, "cmdAddObject"), Qt::LeftButton);
            m_program->boxes().expect(chooseFile(first, &proposed));
            QTest::mouseClick(in(dialog, "cmdSavePdf"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 5);
        const QString text = withoutBlanks(pdfText(first));
        const qsizetype firstAt = text.indexOf(QStringLiteral("Корпус1"));
        const qsizetype secondAt = text.indexOf(QStringLiteral("Гараж"));
        QVERIFY2(firstAt >= 0 && firstAt < secondAt, qPrintable(text));
        // "Корпус1" has 7 characters once the blank is gone, so position firstAt + 7 is what
        // follows the name on the page, the number of the first row. For "Гараж" the step is 5.
        QVERIFY2(text.mid(firstAt + 7).startsWith(u'1'), qPrintable(text));
        QVERIFY2(text.mid(secondAt + 5).startsWith(u'4'), qPrintable(text)); // three rows each, numbered through
        // Two objects of three kinds make rows 1 to 6. A seventh would mean that the columns of
        // the main window, still priced at 5200, were added on top of the job's objects.
        QVERIFY2(!text.contains(QStringLiteral("7Проектирование")), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("Итогопосмете")), 1);

        const QString saved = m_dir->filePath(QStringLiteral("объекты.smeta"));
        m_program->boxes().expect(chooseFile(saved, &proposed));
        m_program->find<QAction>(QStringLiteral("mnuSaveJobAs"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 6);
        // The header typed in the estimate window belongs to the job as well, so it has to be
        // there before the file is read back.
        QCOMPARE(m_program->window()->job().header().number, QStringLiteral("12/А"));
        QVERIFY(m_program->window()->openJob(saved));
        m_program->boxes().expect([&](QWidget *dialog) {
            m_program->boxes().expect(chooseFile(second, &proposed));
            QTest::mouseClick(in(dialog, "cmdSavePdf"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 8);
        QCOMPARE(pdfText(second), pdfText(first));
        // Opening a job and making a document from it does not count as changing it.
        QVERIFY(!m_program->window()->jobChanged());
    }

    // A job opened from its file keeps the prices it was saved with, one the
    // rules now make otherwise too, and the window says so; «Пересчитать все»
    // lists each price that changed, by how much, and the document then has
    // the new prices; pressed again, it changes nothing.
    void openedJobKeepsItsPrices()
    {
        // The job is written to a file with two kinds of old price: АУПС at coefficient 0.8, which
        // its own input still explains, and СОУЭ with an amount set by hand that its input does
        // not give. Both have to be shown as saved until the user asks for new prices.
        const EstimateInput saved = TypedInput(QStringLiteral("3200"), 0.8); // last year's coefficient
        JobObject building = ObjectPriced(QStringLiteral("Корпус 1"), saved, {EstimateKind::AUPS, EstimateKind::SO});
        const QString otherRules = QStringLiteral("1000,00 руб."); // as rules since changed priced it
        building.kinds[KindIndex(EstimateKind::SO)]->price = otherRules;
        EstimateJob job;
        // add() answers with an empty string when the object was taken, and otherwise with a text
        // that QCOMPARE would print.
        QCOMPARE(job.add(building, Russian), QString());
        const QString path = m_dir->filePath(QStringLiteral("прошлая.smeta"));
        QString why;
        QVERIFY2(WriteEstimateFile(path, job, &why, Russian), qPrintable(why));
        QVERIFY(m_program->window()->openJob(path));

        const QString oldAups = building.kinds[KindIndex(EstimateKind::AUPS)]->price;
        EstimateInput now = saved;
        // The program runs with a coefficient of 1, so the same inputs at 1 give the prices that
        // «Пересчитать все» must arrive at. They are calculated here and not written down as
        // amounts.
        now.kInf = 1;
        const QString newAups = CalcEstimate(EstimateKind::AUPS, now, Russian).text;
        const QString newSo = CalcEstimate(EstimateKind::SO, now, Russian).text;
        bool noticeBefore = false, noticeAfter = true;
        QString before, after, again;
        QList<QStringList> changes;
        m_program->boxes().expect([&](QWidget *dialog) {
            noticeBefore = in(dialog, "lblSavedPrices")->isVisible();
            // The accessible description holds the text of the pages, which lets the test read the
            // document in the window without saving it.
            before = withoutBlanks(in(dialog, "preview")->accessibleDescription());
            m_program->boxes().expect(readChanges(&changes));
            QTest::mouseClick(in(dialog, "cmdRepriceAll"), Qt::LeftButton);
            // The preview is renewed some time after the click, so the test waits until its text
            // differs before keeping it.
            QTRY_VERIFY(withoutBlanks(in(dialog, "preview")->accessibleDescription()) != before);
            after = withoutBlanks(in(dialog, "preview")->accessibleDescription());
            noticeAfter = in(dialog, "lblSavedPrices")->isVisible();
            // The second press finds prices that are already current, and so a plain notice must
            // come instead of the table.
            m_program->boxes().expect(ModalBoxes::clickOk(nullptr, &again));
            QTest::mouseClick(in(dialog, "cmdRepriceAll"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 3);

        QVERIFY(noticeBefore);
        for (const QString &price : {oldAups, otherRules})
            QVERIFY2(before.contains(documentPrice(price)), qPrintable(before));
        // Of the two rows only СОУЭ gets the remark, since its price does not follow from its
        // saved input. АУПС at 0.8 needs none, because the page names that coefficient.
        QCOMPARE(before.count(withoutBlanks(QStringLiteral("по сохраненной смете"))), 1); // the row of other rules
        QVERIFY2(before.contains(withoutBlanks(QStringLiteral("Коэффициент инфляции: 0,8"))), qPrintable(before));
        // The total must come from the saved prices, the one set by hand included: the oldAups
        // amount plus 100000 kopecks for 1000,00.
        const qint64 oldTotal = *PriceKopecks(oldAups, Russian) + *PriceKopecks(otherRules, Russian);
        QVERIFY2(before.contains(withoutBlanks(*AmountInWords(oldTotal))), qPrintable(before));

        // New less old, in kopecks, so a price that rose gives a positive difference. From 1000,00
        // to 1250,00 it is 25000 kopecks, put into words by DifferenceText().
        auto difference = [](const QString &from, const QString &to) {
            return DifferenceText(*PriceKopecks(to, Russian) - *PriceKopecks(from, Russian), Russian);
        };
        QCOMPARE(
            changes,
            (QList<QStringList>{
                {QStringLiteral("Корпус 1"), QStringLiteral("АУПС"), oldAups, newAups, difference(oldAups, newAups)},
                {QStringLiteral("Корпус 1"), QStringLiteral("СОУЭ"), otherRules, newSo, difference(otherRules, newSo)},
            }));
        QVERIFY(!noticeAfter);
        for (const QString &price : {newAups, newSo})
            QVERIFY2(after.contains(documentPrice(price)), qPrintable(after));
        QVERIFY(!after.contains(withoutBlanks(QStringLiteral("по сохраненной смете"))));
        QCOMPARE(again, QStringLiteral("Цены не изменились."));
        QVERIFY(m_program->window()->jobChanged());
        const PricedKind &aups = *m_program->window()->job().objects()[0].kinds[KindIndex(EstimateKind::AUPS)];
        // Repricing replaces the saved input along with the price: the object now holds the
        // coefficient 1, so the price can again be explained by the input beside it.
        QCOMPARE(aups.price, newAups);
        QCOMPARE(aups.input.kInf, 1.0);
    }

    // Priced as now, a job opened says nothing of its prices, and
    // «Пересчитать все» leaves it unchanged.
    void currentPricesLeaveTheJobUnchanged()
    {
        // Saved at area 450 and coefficient 1, the one the program runs with. Repricing then finds
        // the same amounts, and the job must not be marked as changed merely because the button
        // was pressed.
        EstimateJob job;
        QCOMPARE(job.add(ObjectPriced(QStringLiteral("Склад"), TypedInput(QStringLiteral("450"), 1)), Russian),
                 QString());
        const QString path = m_dir->filePath(QStringLiteral("склад.smeta"));
        QString why;
        QVERIFY2(WriteEstimateFile(path, job, &why, Russian), qPrintable(why));
        QVERIFY(m_program->window()->openJob(path));
        bool notice = true;
        QString said;
        m_program->boxes().expect([&](QWidget *dialog) {
            notice = in(dialog, "lblSavedPrices")->isVisible();
            m_program->boxes().expect(ModalBoxes::clickOk(nullptr, &said));
            QTest::mouseClick(in(dialog, "cmdRepriceAll"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 2);
        QVERIFY(!notice);
        QCOMPARE(said, QStringLiteral("Цены не изменились."));
        QVERIFY(!m_program->window()->jobChanged());
    }

    // A price the current coefficient makes too large to write out in words
    // prices nothing again: the notice names the object and the system, and
    // the job stays as it was.
    void repricingRefusedLeavesTheJob()
    {
        // The coefficient is rewritten first and the program then started again on the same
        // folder, so that the new start reads it.
        WriteCoefficient(m_dir->path(), "1000000");
        startOn(CoefficientLocation{m_dir->path(), {}, false});
        const EstimateInput saved = TypedInput(QStringLiteral("1e12"), 1);
        EstimateInput now = saved;
        now.kInf = 1e6;
        // Makes sure of the premise: at this coefficient the price can no longer be read as an
        // amount in kopecks. If the limit were ever raised, the test would stop here instead of
        // failing further on for an unclear reason.
        QVERIFY(!PriceKopecks(CalcEstimate(EstimateKind::AUPS, now, Russian).text, Russian));
        EstimateJob job;
        // The first object is one that can be priced, and the one that cannot comes second. The
        // notice must name object 2, and the first must not keep a new price, so all prices are
        // taken over or none.
        QCOMPARE(job.add(ObjectPriced(QStringLiteral("Склад"), TypedInput(QStringLiteral("100"), 1)), Russian),
                 QString());
        QCOMPARE(job.add(ObjectPriced(QStringLiteral("Полигон"), saved, {EstimateKind::AUPS}), Russian), QString());
        m_program->window()->setJob(job);
        QString said;
        m_program->boxes().expect([&](QWidget *dialog) {
            m_program->boxes().expect(ModalBoxes::clickOk(nullptr, &said));
            QTest::mouseClick(in(dialog, "cmdRepriceAll"), Qt::LeftButton);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 2);
        QVERIFY2(said.startsWith(QStringLiteral("Цены не пересчитаны, смета осталась прежней.\nОбъект 2 («Полигон»), "
                                                "АУПС: цена")),
                 qPrintable(said));
        // Compares the whole job, not just the prices, with the one that was set.
        QCOMPARE(m_program->window()->job(), job);
    }

    // «Переименовать ...» and F2 on the list rename the chosen object; an
    // empty name is refused with a word, and a name is as long as the file
    // keeps one at most.
    void objectRenamed()
    {
        // Goes through the three ways in one opening: the button, F2 in the list, and a name of
        // blanks. The list is read after each, so a refused name can be held against the state
        // before it.
        calculateAt(QStringLiteral("3200"));
        QString refused;
        QStringList afterButton, afterKey, afterEmpty;
        int longest = 0;
        m_program->boxes().expect([&](QWidget *dialog) {
            QTest::mouseClick(in(dialog, "cmdShowObjects"), Qt::LeftButton);
            QVERIFY(!in(dialog, "cmdRenameObject")->isEnabled()); // no object to rename
            m_program->boxes().expect(nameObject(QStringLiteral("Корпус 1")));
            QTest::mouseClick(in(dialog, "cmdAddObject"), Qt::LeftButton);
            m_program->boxes().expect(nameObject(QStringLiteral("Гараж")));
            QTest::mouseClick(in(dialog, "cmdAddObject"), Qt::LeftButton);
            in<QListWidget>(dialog, "lstObjects")->setCurrentRow(0);
            m_program->boxes().expect([&](QWidget *modal) {
                auto *ask = qobject_cast<QInputDialog *>(modal);
                QVERIFY2(ask, "expected the object's name");
                // The dialog has to start with the present name, so that a user can correct it
                // instead of typing it anew.
                QCOMPARE(ask->textValue(), QStringLiteral("Корпус 1"));
                longest = ask->findChild<QLineEdit *>()->maxLength();
                // The blanks around the name must be dropped: the list has to show "Корпус 1А".
                // The same trimming makes the three blanks used further down an empty name.
                ask->setTextValue(QStringLiteral("  Корпус 1А  "));
                ask->accept();
            });
            QTest::mouseClick(in(dialog, "cmdRenameObject"), Qt::LeftButton);
            afterButton = listed(dialog);
            in<QListWidget>(dialog, "lstObjects")->setCurrentRow(1);
            dialog->activateWindow();
            // F2 goes to the list just when the window is active and the list has the focus, so
            // activation is waited for before the focus is set.
            QTRY_VERIFY(dialog->isActiveWindow());
            in(dialog, "lstObjects")->setFocus();
            m_program->boxes().expect(nameObject(QStringLiteral("Гараж № 2")));
            QTest::keyClick(in(dialog, "lstObjects"), Qt::Key_F2);
            // The name dialog may come up after the key press has returned, so the test waits
            // until no answer is pending before it reads the list.
            QTRY_COMPARE(m_program->boxes().pending(), 0);
            afterKey = listed(dialog);
            m_program->boxes().expect(nameObject(QStringLiteral("   ")));
            m_program->boxes().expect(ModalBoxes::clickOk(nullptr, &refused));
            QTest::mouseClick(in(dialog, "cmdRenameObject"), Qt::LeftButton);
            afterEmpty = listed(dialog);
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        // The window itself, two names on adding, three rename dialogs and the notice about the
        // empty name.
        QCOMPARE(m_program->boxes().answered(), 7);
        QCOMPARE(afterButton, QStringList({QStringLiteral("Корпус 1А"), QStringLiteral("Гараж")}));
        QCOMPARE(afterKey, QStringList({QStringLiteral("Корпус 1А"), QStringLiteral("Гараж № 2")}));
        QCOMPARE(afterEmpty, afterKey);
        QVERIFY2(refused.contains(QStringLiteral("у объекта нет названия")), qPrintable(refused));
        QCOMPARE(longest, int(MaxObjectNameLength));
        QCOMPARE(m_program->window()->job().objects()[1].name, QStringLiteral("Гараж № 2"));
    }

    // Enter on a button presses it; in a field it prints or saves nothing.
    void enterPressesTheFocusedButton()
    {
        // The field is tried first, while the window must stay open, and then the button that
        // closes it. In the wrong order there would be no window left for the field.
        calculateAt(QStringLiteral("3200"));
        bool closed = false;
        m_program->boxes().expect([&](QWidget *dialog) {
            QTest::keyClick(in(dialog, "txtNumber"), Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            in(dialog, "cmdClose")->setFocus();
            QTest::keyClick(in(dialog, "cmdClose"), Qt::Key_Return);
            closed = !dialog->isVisible();
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 1);
        QVERIFY(closed);
    }

    // A screen reader can name every control the keyboard reaches.
    void everyFocusableControlHasAName()
    {
        // Walks through all child widgets, including those Qt puts inside its own controls, and
        // lists the ones without a name by class and object name, so that a failure tells which to
        // look at.
        calculateAt(QStringLiteral("3200"));
        QStringList unnamed;
        m_program->boxes().expect([&](QWidget *dialog) {
            for (QWidget *control : dialog->findChildren<QWidget *>()) {
                // Visibility is asked relative to the window, which leaves out controls in folded
                // parts. Those can have the focus policy but cannot be reached until unfolded.
                if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(dialog))
                    continue;
                // A date field's text is read as the date field, under its name.
                QWidget *named =
                    qobject_cast<QAbstractSpinBox *>(control->parentWidget()) ? control->parentWidget() : control;
                QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(named);
                // A control for which Qt has no accessible interface counts as unnamed too, as
                // does a name consisting of blanks.
                if (!spoken || spoken->text(QAccessible::Name).trimmed().isEmpty())
                    unnamed << QStringLiteral("%1 «%2»").arg(QLatin1String(control->metaObject()->className()),
                                                             control->objectName());
            }
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 1);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    // A screen reader reads the pages' text as the preview's description.
    void previewDescribesItsPages()
    {
        calculateAt(QStringLiteral("3200"));
        QString description;
        m_program->boxes().expect([&](QWidget *dialog) {
            TypeInto(in<QLineEdit>(dialog, "txtNumber"), QStringLiteral("12/А"));
            // The heading with the typed number appears after a delay, once the pages have been
            // made again. Reading the description straight after typing could give the text from
            // before.
            QTRY_VERIFY(in(dialog, "preview")->accessibleDescription().contains(QStringLiteral("СМЕТА № 12/А")));
            description = in(dialog, "preview")->accessibleDescription();
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        QTest::keyClick(m_program->window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_program->boxes().answered(), 1);
        QVERIFY2(description.contains(QStringLiteral("Итого по смете")), qPrintable(description));
    }

    // A settings file that must not be read (here a FIFO, which would block)
    // is named in the window, and left as it is when the window closes.
    void unreadableSettingsAreLeftAlone()
    {
        const QString path = m_settings + QStringLiteral("/velonara/velonara.conf");
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // mkfifo() fails when something exists under the name, so any settings file there has to
        // go first.
        QFile::remove(path);
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QString notice;
        bool shown = false;
        m_program->boxes().expect([&](QWidget *dialog) {
            shown = in(dialog, "lblSettings")->isVisible();
            notice = in<QLabel>(dialog, "lblSettings")->text();
            // Gives the window something new to remember on closing. Without it, leaving the file
            // alone would show nothing.
            TypeInto(in<QLineEdit>(dialog, "txtCompiler"), QStringLiteral("Зайцева З. З."));
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 1);
        QVERIFY(shown);
        QVERIFY2(notice.contains(path), qPrintable(notice));
        // The path must exist and still not be a regular file. A save that put a new file in its
        // place would make isFile() true.
        QVERIFY(!QFileInfo(path).isFile() && QFileInfo::exists(path));
        QFile::remove(path);
    }

    // A settings file the program must not write over (one with a line it
    // cannot take, or a link to a text of the user's) is named once, in the
    // window, and not written when it closes: no notice that writing failed.
    void refusedSettingsAreNamedOnceAndKept_data()
    {
        // The columns say whether the settings path is a link, which bytes it leads to, and which
        // words of the notice give the reason.
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("named");
        QTest::newRow("a line it cannot take")
            << false << QByteArray("[estimate]\ncompiler=Иванова\nзаметки на полях\n")
            << QStringLiteral("не может разобрать");
        QTest::newRow("a link") << true << QByteArray("[estimate]\ncompiler=Иванова\n")
                                << QStringLiteral("является ссылкой");
    }
    void refusedSettingsAreNamedOnceAndKept()
    {
        QFETCH(bool, linked);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, named);
        const QString path = m_settings + QStringLiteral("/velonara/velonara.conf");
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile::remove(path);
        // own is the file that holds the bytes: the target in the temporary folder when a link is
        // tested, and otherwise the settings file itself. The check at the end reads it under that
        // name in both cases.
        const QString own = linked ? m_dir->filePath(QStringLiteral("notes.txt")) : path;
        writeBytes(own, bytes);
        if (linked)
            QVERIFY(QFile::link(own, path));
        QString notice;
        m_program->boxes().expect([&](QWidget *dialog) {
            notice = in<QLabel>(dialog, "lblSettings")->text();
            TypeInto(in<QLineEdit>(dialog, "txtCompiler"), QStringLiteral("Зайцева З. З."));
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 1); // the window alone: leftovers() names any other box
        QVERIFY2(notice.contains(path) && notice.contains(named), qPrintable(notice));
        QCOMPARE(readBytes(own), bytes);
        // The link must still be a link. Writing a new file and renaming it over the path would
        // leave the target's bytes alone, yet put a regular file where the link was.
        QCOMPARE(QFileInfo(path).isSymLink(), linked);
        QFile::remove(path);
    }

    // Settings an earlier version kept in ~/.config/Velonara/ come back in
    // the window, and what it remembers next goes to ~/.config/velonara/
    // with them; the earlier file stays as it was.
    void earlierSettingsCarryOver()
    {
        // The two folders differ just in the case of one letter, so the test needs a file system
        // that tells them apart. On one that does not, both names would mean the same file.
        const QString path = m_settings + QStringLiteral("/velonara/velonara.conf");
        const QString earlier = m_settings + QStringLiteral("/Velonara/velonara.conf");
        const QByteArray earlierBytes("[estimate]\ncompiler=Иванова И. И.\n");
        // The new file has to be absent, since the earlier one is to be the sole source of the
        // name shown in the window.
        QFile::remove(path);
        QVERIFY(QDir().mkpath(QFileInfo(earlier).absolutePath()));
        writeBytes(earlier, earlierBytes);
        QString shown;
        m_program->boxes().expect([&](QWidget *dialog) {
            shown = in<QLineEdit>(dialog, "txtCompiler")->text();
            // Filling in a second field makes the window write its settings. The new file must
            // then hold this firm and also the compiler that was read from the earlier file and
            // not typed.
            TypeInto(in<QLineEdit>(dialog, "txtDesigner"), QStringLiteral("ООО «Пример»"));
            QTest::mouseClick(in(dialog, "cmdClose"), Qt::LeftButton);
        });
        m_program->find<QAction>(QStringLiteral("mnuSmeta"))->trigger();
        QCOMPARE(m_program->boxes().answered(), 1);
        QCOMPARE(shown, QStringLiteral("Иванова И. И."));
        // Read in the INI format straight from the path, so it checks the file on the disk and not
        // what the program holds in memory.
        const QSettings kept(path, QSettings::IniFormat);
        QCOMPARE(kept.value(QStringLiteral("estimate/compiler")).toString(), QStringLiteral("Иванова И. И."));
        QCOMPARE(kept.value(QStringLiteral("estimate/designer")).toString(), QStringLiteral("ООО «Пример»"));
        QCOMPARE(readBytes(earlier), earlierBytes);
        QFile::remove(earlier);
        QFile::remove(path);
    }

private:
    // Shorthands for controls of the main window. Those of the estimate window are reached with
    // in(), as they exist just while it is open.
    void type(const char *name, const QString &text) { TypeInto(m_program->find<QLineEdit>(name), text); }
    void click(const char *name) { QTest::mouseClick(m_program->find<QPushButton>(name), Qt::LeftButton); }
    // Every kind priced at that area, with an option of АУПС on.
    void calculateAt(const QString &area)
    {
        // The inputs are set before the buttons are pressed, because changing one afterwards would
        // put the columns out of date. A second call with another area, as in
        // jobDocumentSurvivesTheFile(), finds chk2 already on and leaves it so.
        type("txtArea", area);
        m_program->find<QCheckBox>(QStringLiteral("chk2"))->setChecked(true);
        for (const char *name : CalculateButtons)
            click(name);
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. As the class is defined
// in a source file, the moc output has to be included after it.
QTEST_MAIN(TestEstimateDialog)
#include "test_estimate_dialog.moc"
