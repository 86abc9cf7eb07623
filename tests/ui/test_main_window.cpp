/*
 * Checks the main window through its controls: layout, texts and colours, the state after loading,
 * prices, error messages, tab order and what a screen reader is told. Controls are found by object
 * name, so those names are part of what the tests fix. The program comes from ProgramTest, started
 * with coefficient 1, and the expected prices hold for that value; coefficientWarning restarts it
 * in a new folder, and loadShowsTheFilesValue builds a window of its own. Where a dialog or
 * message box will appear, a handler is given to boxes() before the action that opens it, and the
 * count of answered boxes is compared afterwards.
 */
#include "cut_captions.h"
#include "look.h"
#include "menu_windows_linked_in.h"
#include "program_test.h"
#include "startup.h"
#include "system_files.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the coefficient file is at start-up.
enum class Planted { Nothing, Text, Folder, Fifo };

// Reduces a tool tip to the words the user sees, so it can be compared with the accessible
// description, which is plain text. A tip without markup comes back unchanged, since parsing it as
// HTML could alter its spaces.
QString plainText(const QString &toolTip)
{
    return Qt::mightBeRichText(toolTip) ? QTextDocumentFragment::fromHtml(toolTip).toPlainText() : toolTip;
}

} // namespace

// The macro has to stand at global scope, so it follows the unnamed namespace that holds the enum.
// It makes Planted usable as a column type in coefficientWarning_data.
Q_DECLARE_METATYPE(Planted)

class TestMainWindow : public ProgramTest
{
    Q_OBJECT

public:
    TestMainWindow() { startWithCoefficient("1"); }

private slots:
    void window()
    {
        MainWindow *window = m_program->window();
        QCOMPARE(window->objectName(), QStringLiteral("frmMain"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Велонара"));
        // The size is that of the area below the menu bar, which is the part the places in
        // controls_data are measured in.
        QCOMPARE(window->centralWidget()->size(), QSize(728, 320));
        // Equal smallest and largest sizes mean that the user cannot resize the window, so the
        // fixed places of the controls stay right.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(window->centralWidget()->y(), window->menuBar()->height());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!window->windowIcon().isNull());
        const QPoint offCentre = window->frameGeometry().center() - window->screen()->availableGeometry().center();
        // the frame is not known before the first show: allow for it
        QVERIFY2(offCentre.manhattanLength() <= 20, "the window opens centred on the screen");
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("toolTip");
        // A null string compares equal to an empty one, so this matches a control that has no tool
        // tip.
        const QString noTip;
        // Texts are compared character by character, double spaces included, so a change of
        // wording in the window has to be repeated here.
        const QString emptyTip = "При отсутвии данных площадей, оставить поле пустым";
        const QString zeroTip = "При отсутвии данных площадей, оставить в поле значение 0";
        // Adds one control, using its object name as the row's name too, so a failure names the
        // control. The place is relative to the container, not to the window.
        auto row = [](const char *name, const char *cls, const char *container, const QString &text, QRect place,
                      const QString &tip) { QTest::newRow(name) << name << cls << container << text << place << tip; };
        // Each column's «Расчет» and, under it, the column's price in a frame of its own.
        auto result = [&](const char *column, const char *button, const char *frame, const char *label,
                          const QString &price) {
            // Each call adds three rows, with the same places in each column. The label sits in
            // the inner frame: lblAUPS at (8, 10) in Frame2, itself at (8, 216) in Frame1, comes
            // to (16, 226) in the column.
            row(button, "QPushButton", column, "Расчет", {72, 184, 81, 25}, noTip);
            row(frame, "QGroupBox", column, "", {8, 216, 217, 33}, noTip);
            row(label, "QLabel", frame, price, {8, 10, 201, 21}, noTip);
        };
        // places in pixels: twips / 15
        row("Frame7", "QGroupBox", "client", "", {8, 8, 473, 41}, noTip);
        // Here too the place counts from the frame: with Frame7 at (8, 8), this field starts at
        // (16, 21) in the client area.
        row("txtArea", "QLineEdit", "Frame7", "0", {8, 13, 49, 19}, noTip);
        row("Label1", "QLabel", "Frame7", "Защищаемая установкой площадь объекта, м2", {61, 9, 145, 29}, noTip);
        row("txtPlatforms", "QLineEdit", "Frame7", "0", {204, 13, 49, 19}, emptyTip);
        row("Label2", "QLabel", "Frame7", "Площадь  фальшполов, фальшпотолков", {256, 16, 209, 21}, zeroTip);
        row("Frame8", "QGroupBox", "client", "", {488, 8, 145, 41}, noTip);
        row("lbl_K_inf", "QLabel", "Frame8", "Коэф.инфляции: 1", {8, 16, 129, 21}, zeroTip);
        row("cmdExit", "QPushButton", "client", "Выход", {640, 16, 81, 25}, noTip);
        row("Frame1", "QGroupBox", "client", "АУПС", {8, 56, 233, 257}, noTip);
        // The class name comes from the meta-object, so WrapCheckBox needs its own Q_OBJECT;
        // without it the name of its base class would be reported.
        row("chk1", "WrapCheckBox", "Frame1", "Формировать импульс на управление системами пожарной защиты",
            {8, 16, 217, 33},
            "дымоудаления, оповещения людей о пожаре, подпора воздуха при пожаре и другие технологические блокировки");
        row("chk2", "WrapCheckBox", "Frame1", "Проектирование установок совмещнных с ручными пожарными извещателями",
            {8, 68, 217, 41}, noTip);
        row("chk3", "WrapCheckBox", "Frame1",
            "Проектирование установки с применением оптических линейных и световых пожарных извещателей",
            {8, 128, 217, 41}, noTip);
        result("Frame1", "cmdAccount_AUPS", "Frame2", "lblAUPS", "0 руб.");
        row("Frame3", "QGroupBox", "client", "СОУЭ", {248, 56, 233, 257}, noTip);
        row("cmbTipSO", "QComboBox", "Frame3", "1", {8, 19, 49, 21}, noTip);
        row("chk4", "WrapCheckBox", "Frame3", "Оповещение по выделенным зонам эвакуации", {8, 56, 209, 33}, noTip);
        row("chk5", "WrapCheckBox", "Frame3",
            "При отсутствии проекта эвакуации людей о пожаре  цена проектной документации СО определяется с коэф. "
            "до 1,5 по согласованию с заказчиком",
            {8, 96, 209, 65}, noTip);
        result("Frame3", "cmdAccount_SO", "Frame4", "lblSO", "0  руб.");
        row("Frame5", "QGroupBox", "client", "ОС", {488, 56, 233, 257}, noTip);
        row("cmbRubezh", "QComboBox", "Frame5", "1", {8, 19, 49, 21}, noTip);
        row("chk6", "WrapCheckBox", "Frame5",
            "При наличии на объекте нескольких отдельных помещений с различными режимами работы, а также объектов с "
            "различным административным подчинением, на каждый режим работы и объект административного подчинения "
            "цена проектирования определяется с коэф. 1,1",
            {8, 45, 217, 113}, noTip);
        row("txtRezhim", "QLineEdit", "Frame5", "0", {8, 160, 33, 19}, noTip);
        row("Label5", "QLabel", "Frame5", "Количество режимов (объектов)", {48, 161, 177, 21}, zeroTip);
        result("Frame5", "cmdAccount_OS", "Frame6", "lblOS", "0  руб.");
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, container);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        QFETCH(QString, toolTip);

        // The search goes through all levels below the window, so the container is checked
        // separately below.
        auto *control = m_program->window()->findChild<QWidget *>(name);
        QVERIFY(control);
        // Compares the exact class, where a qobject_cast would also accept a subclass.
        QCOMPARE(control->metaObject()->className(), className);
        QCOMPARE(control->parentWidget()->objectName(), container);
        QCOMPARE(control->geometry(), place);
        QCOMPARE(control->toolTip(), toolTip);
        QString shown;
        // Each kind of control keeps its visible text elsewhere: title, label, content, caption or
        // chosen item. QAbstractButton covers push buttons and check boxes alike. A kind not
        // listed leaves shown empty, so its row could pass only with an empty text.
        if (auto *box = qobject_cast<QGroupBox *>(control))
            shown = box->title();
        else if (auto *label = qobject_cast<QLabel *>(control))
            shown = label->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            shown = edit->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            shown = button->text();
        else if (auto *list = qobject_cast<QComboBox *>(control))
            shown = list->currentText();
        QCOMPARE(shown, text);
    }

    void labelsSizedToTheirText_data()
    {
        // These two labels are kept out of the controls table because their size follows the font;
        // only the corner is a fixed number.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label3") << "Label3" << QPoint(64, 23) << "Тип системы оповещения";
        QTest::newRow("Label4") << "Label4" << QPoint(64, 23) << "Количество рубежей защиты";
    }

    void labelsSizedToTheirText()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, topLeft);
        QFETCH(QString, text);
        auto *label = m_program->window()->findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), topLeft);
        // The label must be exactly as large as its text asks for, whatever font the machine
        // running the test has.
        QCOMPARE(label->size(), label->sizeHint());
    }

    void lists()
    {
        auto *types = m_program->window()->findChild<QComboBox *>("cmbTipSO");
        auto *lines = m_program->window()->findChild<QComboBox *>("cmbRubezh");
        QCOMPARE(types->count(), 5);
        QCOMPARE(lines->count(), 3);
        // Checking the last entry ties index to text: index 4 is type 5 and index 2 is three
        // lines. The estimates table passes indexes, not these texts.
        QCOMPARE(types->itemText(4), QStringLiteral("5"));
        QCOMPARE(lines->itemText(2), QStringLiteral("3"));
        QVERIFY(!types->isEditable());
        QVERIFY(!lines->isEditable());
    }

    void menus()
    {
        auto *file = m_program->window()->findChild<QMenu *>("mnuFile");
        auto *help = m_program->window()->findChild<QMenu *>("mnuSpravka");
        QVERIFY(file && help);
        // Alt+Ф and Alt+С open them; a screen reader reads the bare captions
        QCOMPARE(file->title(), QStringLiteral("&Файл"));
        QCOMPARE(help->title(), QStringLiteral("&Справка"));
        // Asks through the accessibility interface, where the & that marks the Alt letter must not
        // be heard.
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(m_program->window()->menuBar());
        QCOMPARE(bar->childCount(), 2);
        QCOMPARE(bar->child(0)->text(QAccessible::Name), QStringLiteral("Файл"));
        QCOMPARE(bar->child(1)->text(QAccessible::Name), QStringLiteral("Справка"));
        const QList<QAction *> items = file->actions();
        // Stops the test when the count is wrong, so the fixed positions up to items[7] stay
        // inside the list.
        QCOMPARE(items.size(), 8);
        QCOMPARE(items[0]->objectName(), QStringLiteral("mnu_K_inf"));
        QCOMPARE(items[0]->text(), QStringLiteral("Коэф.инфляции ..."));
        QCOMPARE(items[1]->objectName(), QStringLiteral("mnuSmeta"));
        QCOMPARE(items[1]->text(), QStringLiteral("Смета ..."));
        QCOMPARE(items[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        // the estimate file's items come after what was there, «Выход» stays last
        QCOMPARE(items[2]->text(), QStringLiteral("Открыть смету ..."));
        QCOMPARE(items[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(items[3]->text(), QStringLiteral("Сохранить смету"));
        QCOMPARE(items[3]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(items[4]->text(), QStringLiteral("Сохранить смету как ..."));
        QCOMPARE(items[5]->text(), QStringLiteral("Недавние сметы"));
        // The recent estimates are a submenu, so this entry has a menu of its own instead of a
        // shortcut or an object name to check.
        QVERIFY(items[5]->menu());
        QVERIFY(items[6]->isSeparator());
        QCOMPARE(items[6]->objectName(), QStringLiteral("mnu1"));
        QCOMPARE(items[7]->objectName(), QStringLiteral("mnuExit"));
        QCOMPARE(items[7]->text(), QStringLiteral("Выход"));
        QCOMPARE(items[7]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(help->actions().size(), 1);
        QCOMPARE(help->actions()[0]->objectName(), QStringLiteral("mnuHelp"));
        QCOMPARE(help->actions()[0]->text(), QStringLiteral("Справочник базовых цен ..."));
    }

    void colours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        // The size is compared with the title font for the three frames and with the control's own
        // font for the three labels.
        QTest::addColumn<double>("pointSize");
        QTest::newRow("Frame1") << "Frame1" << QColor(255, 0, 0) << 8.25;
        QTest::newRow("Frame3") << "Frame3" << QColor(0, 0, 192) << 8.25;
        QTest::newRow("Frame5") << "Frame5" << QColor(0, 128, 0) << 8.25;
        QTest::newRow("lblAUPS") << "lblAUPS" << QColor(255, 0, 0) << 9.75;
        QTest::newRow("lblSO") << "lblSO" << QColor(0, 0, 192) << 9.75;
        QTest::newRow("lblOS") << "lblOS" << QColor(0, 128, 0) << 9.75;
    }

    void colours()
    {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        QFETCH(double, pointSize);
        auto *control = m_program->window()->findChild<QWidget *>(name);
        if (qobject_cast<QGroupBox *>(control)) {
            // The style draws a frame's title in the title look; the frame
            // itself keeps the window's, for the controls in it.
            const QFont title = FrameTitleFont();
            // The title's font comes from FrameTitleFont and not from the group box, whose own
            // font has to stay plain because the controls in it inherit it.
            QVERIFY(title.bold());
            QCOMPARE(title.pointSizeF(), pointSize);
            QVERIFY(!control->font().bold());
            // Only the strip as high as one title line is drawn, so a coloured price further down
            // the frame cannot count as the title.
            const QImage drawn = control->grab(QRect(0, 0, control->width(), QFontMetrics(title).height())).toImage();
            bool inColour = false;
            // Looks for one pixel of exactly the wanted colour and stops at the first hit. The
            // smoothed edges of letters are blends, so requiring more pixels to match would depend
            // on the font.
            for (int y = 0; y < drawn.height() && !inColour; ++y)
                for (int x = 0; x < drawn.width() && !inColour; ++x)
                    inColour = drawn.pixelColor(x, y) == colour;
            QVERIFY(inColour);
            // The checks below are for the price labels, which carry colour and bold type
            // themselves.
            return;
        }
        QCOMPARE(control->palette().color(QPalette::WindowText), colour);
        QVERIFY(control->font().bold());
        QCOMPARE(control->font().pointSizeF(), pointSize);
    }

    // A coloured bold frame title must not spill onto the controls inside it.
    void controlsInsideFramesArePlain()
    {
        // A sample of check boxes, labels and a button from the coloured frames. The name is
        // passed as the message so that a failure says which control it was.
        for (const char *name : {"chk1", "chk4", "chk6", "Label3", "Label5", "cmdAccount_OS"}) {
            auto *control = m_program->window()->findChild<QWidget *>(name);
            QVERIFY2(!control->font().bold(), name);
            QCOMPARE(control->palette().color(QPalette::WindowText),
                     QApplication::palette().color(QPalette::WindowText));
        }
    }

    void everyCaptionFits()
    {
        // An empty list is the pass; otherwise its entries are joined into the failure message.
        const QStringList cut = CutCaptions(m_program->window());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u' ')));
    }

    void loadState()
    {
        QCOMPARE(label("lbl_K_inf")->text(), QStringLiteral("Коэф.инфляции: 1"));
        // With a valid coefficient the label must show no trace of the warning: ordinary text
        // colour and no accessible description.
        QCOMPARE(label("lbl_K_inf")->palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::WindowText));
        QCOMPARE(label("lbl_K_inf")->accessibleDescription(), QString());
        QCOMPARE(m_program->window()->findChild<QComboBox *>("cmbTipSO")->currentIndex(), 0);
        QCOMPARE(m_program->window()->findChild<QComboBox *>("cmbRubezh")->currentIndex(), 0);
        // chk6 starts unchecked, and the number of modes can be typed only while it is checked.
        QVERIFY(!edit("txtRezhim")->isEnabled());
        // Typing can start at once in the area field; the first stop in tabOrder is the same
        // field.
        QCOMPARE(QApplication::focusWidget(), edit("txtArea"));
    }

    // K_inf stays 0 when the file gives no value, but the label says so, why,
    // and how to set it, until a value is applied through the dialog.
    void coefficientWarning_data()
    {
        // In why, %1 stands for the full path of the file, filled in when the text is compared.
        // canSave says whether a new value can be written to that path afterwards.
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("missing") << Planted::Nothing << QByteArray() << "Файл %1 не найден" << true;
        QTest::newRow("not a number") << Planted::Text << QByteArray("abc\r\n")
                                      << "В первой строке файла %1 записано не число" << true;
        QTest::newRow("empty") << Planted::Text << QByteArray() << "В первой строке файла %1 записано не число" << true;
        QTest::newRow("line too long") << Planted::Text << QByteArray(5000, '1') << "Файл %1 не удаётся прочитать"
                                       << true;
        QTest::newRow("FIFO") << Planted::Fifo << QByteArray() << "Файл %1 не удаётся прочитать" << true;
        // A folder under the file's name cannot be replaced by writing a value, so this is the one
        // row where saving has to fail.
        QTest::newRow("folder") << Planted::Folder << QByteArray() << "Файл %1 не удаётся прочитать" << false;
    }

    void coefficientWarning()
    {
        QFETCH(Planted, planted);
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        QFETCH(bool, canSave);

        // The running program has to go first, because replacing m_dir deletes the folder it was
        // started in.
        m_program.reset();
        m_dir = std::make_unique<QTemporaryDir>();
        const QString path = m_dir->filePath("K_inf.txt");
        // Declared outside the branches so that the FIFO's owner lives on while the program starts
        // and until the test ends.
        std::unique_ptr<FifoWithALine> fifo;
        if (planted == Planted::Text) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        } else if (planted == Planted::Folder) {
            // Makes a folder that bears the name of the coefficient file, so something exists at
            // the path but has no first line to read.
            QVERIFY(QDir(m_dir->path()).mkdir("K_inf.txt"));
        } else if (planted == Planted::Fifo) {
            fifo = std::make_unique<FifoWithALine>(path);
            QVERIFY(fifo->ready());
        }
        // Started after the planting, since the warning under test is about what is found at
        // start-up.
        m_program = std::make_unique<RunningProgram>(m_dir->path());
        QVERIFY(m_program->started());
        // Taken from the new program; a pointer fetched before the reset would be dangling. The
        // program is not restarted again, so it stays valid to the end.
        QLabel *kInf = label("lbl_K_inf");

        // Used after loading, after a dialog closed without a value and after a failed save, so
        // the three states are held to the same checks. A failed check leaves the lambda, not the
        // test.
        auto checkWarned = [&] {
            QCOMPARE(kInf->text(), QStringLiteral("Коэф.инфляции: 0"));
            QCOMPARE(kInf->palette().color(QPalette::WindowText), WarningColor);
            QCOMPARE(kInf->font(), QApplication::font());
            const QString description = kInf->accessibleDescription();
            // Only the beginning, which gives the reason, and the end, which gives the menu path,
            // are fixed. The words between them are free.
            QVERIFY2(description.startsWith(why.arg(QDir::toNativeSeparators(path))), qPrintable(description));
            QVERIFY2(description.endsWith(QStringLiteral("Файл → Коэф.инфляции ...")), qPrintable(description));
            // The same sentence must reach those who see the tip and those who hear the
            // description, whether or not the tip contains markup.
            QCOMPARE(plainText(kInf->toolTip()), description);
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(kInf);
            QCOMPARE(face->text(QAccessible::Description), description);
        };
        checkWarned();
        // The stored value stays a real 0 and not some marker, so the warning is what sets it
        // apart from a chosen coefficient.
        QCOMPARE(m_program->store().K_inf(), 0.0);

        // closed without a value: still warned
        m_program->boxes().expect([](QWidget *dialog) { dialog->close(); });
        // The handler given just before closes the dialog. It had to be there already, as the
        // count is compared right after trigger returns.
        m_program->window()->findChild<QAction *>("mnu_K_inf")->trigger();
        QCOMPARE(m_program->boxes().answered(), 1);
        checkWarned();

        // This second handler plays the user who types a value and presses the button. Where
        // saving fails, a message box appears on top, so the handler for it is registered before
        // the click that brings it up.
        m_program->boxes().expect([&](QWidget *dialog) {
            TypeInto(dialog->findChild<QLineEdit *>("txt_K_inf"), "1,3");
            if (!canSave)
                m_program->boxes().expect(ModalBoxes::clickOk());
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmd_K_inf"), Qt::LeftButton);
            // After a failed save the dialog is still open, so it has to be closed here for
            // trigger to return.
            if (!canSave)
                dialog->close();
        });
        m_program->window()->findChild<QAction *>("mnu_K_inf")->trigger();
        // The count runs on from the first dialog: 1 for that one and 1 for this one make 2, and
        // the message about the failed save makes 3.
        QCOMPARE(m_program->boxes().answered(), canSave ? 2 : 3);
        if (!canSave) {
            // A value that could not be saved must not be shown as if it applied, so the label
            // still warns.
            checkWarned();
            return;
        }
        QCOMPARE(kInf->text(), QStringLiteral("Коэф.инфляции: 1,3"));
        // Applying a value takes back each part of the warning: the colour, the tool tip, which
        // returns to the label's ordinary one, and the description.
        QCOMPARE(kInf->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
        QCOMPARE(kInf->toolTip(), QStringLiteral("При отсутвии данных площадей, оставить в поле значение 0"));
        QCOMPARE(kInf->accessibleDescription(), QString());
    }

    // A text box takes a pasted text whole, however long: a number cut short
    // would have another value.
    void longPastedNumberIsPricedWhole()
    {
        // That is 40002 characters, more than the 32767 a QLineEdit holds by default. Cut there,
        // the text would be nothing but zeros and the area would be 0 instead of 50.
        const QString area = QString(40000, u'0') + "50";
        QGuiApplication::clipboard()->setText(area);
        QLineEdit *field = edit("txtArea");
        field->setFocus();
        // The field starts with "0"; selecting it makes the paste replace the content instead of
        // adding to it.
        field->selectAll();
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(field->text(), area);
        QTest::mouseClick(m_program->window()->findChild<QPushButton *>("cmdAccount_AUPS"), Qt::LeftButton);
        QCOMPARE(label("lblAUPS")->text(), QStringLiteral("637,20 руб.")); // as for "50"
    }

    void loadShowsTheFilesValue()
    {
        // Local objects are destroyed in reverse order, so the window goes before the store it was
        // given, and the folder is removed last. The declarations have to keep this order.
        QTemporaryDir dir;
        WriteCoefficient(dir.path(), "1,25");
        CoefficientStore store(dir.path());
        MainWindow window(store, LinkedInMenuWindows());
        QCOMPARE(window.findChild<QLabel *>("lbl_K_inf")->text(), QStringLiteral("Коэф.инфляции: 1,25"));
    }

    void estimates_data()
    {
        // A row describes what the user enters in the whole window, then the one button pressed
        // and the price expected from it. Unused inputs are left at their starting values.
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("platforms");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<int>("linesIndex");
        QTest::addColumn<QString>("modes");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("resultLabel");
        QTest::addColumn<QString>("expected");

        // The simplest case: 0.6 × 1062 = 637,20 with no option chosen.
        QTest::newRow("AUPS plain") << "50"
                                    << "0" << QStringList{} << 0 << 0 << ""
                                    << "cmdAccount_AUPS"
                                    << "lblAUPS"
                                    << "637,20 руб.";
        // (50 + 60) m² in band 2, ×1.5 ×1.15: 0.692 × 1.725 × 1062
        QTest::newRow("AUPS options") << "50"
                                      << "60" << QStringList{"chk1", "chk2"} << 0 << 0 << ""
                                      << "cmdAccount_AUPS"
                                      << "lblAUPS"
                                      << "1267,71 руб.";
        // 0.48 × 1.8 × 1.3 × 1.5 × 1062
        QTest::newRow("SO options") << "100"
                                    << "abc" << QStringList{"chk4", "chk5"} << 4 << 0 << ""
                                    << "cmdAccount_SO"
                                    << "lblSO"
                                    << "1789,26 руб.";
        // (0 + 2 × 1.1) × 1062
        QTest::newRow("OS modes") << "0"
                                  << "0" << QStringList{"chk6"} << 0 << 0 << "2"
                                  << "cmdAccount_OS"
                                  << "lblOS"
                                  << "2336,40 руб.";
        // 0.54 × 1.3 × 1062
        QTest::newRow("OS lines") << "100"
                                  << "0" << QStringList{} << 0 << 2 << ""
                                  << "cmdAccount_OS"
                                  << "lblOS"
                                  << "745,52 руб.";
    }

    void estimates()
    {
        QFETCH(QString, area);
        QFETCH(QString, platforms);
        QFETCH(QStringList, checked);
        QFETCH(int, typeIndex);
        QFETCH(int, linesIndex);
        QFETCH(QString, modes);
        QFETCH(QString, button);
        QFETCH(QString, resultLabel);
        QFETCH(QString, expected);

        // Even "abc" has to arrive in the field unchanged. The SO row puts it into txtPlatforms to
        // show that this column's price does not read that field.
        typeInto("txtArea", area);
        typeInto("txtPlatforms", platforms);
        // The boxes come before the modes, because checking chk6 is what makes txtRezhim accept
        // typing.
        for (const QString &name : checked)
            QTest::mouseClick(m_program->window()->findChild<QCheckBox *>(name), Qt::LeftButton);
        // The index is one less than the text shown, so 4 picks type 5 and, for the lines, 2 picks
        // three.
        m_program->window()->findChild<QComboBox *>("cmbTipSO")->setCurrentIndex(typeIndex);
        m_program->window()->findChild<QComboBox *>("cmbRubezh")->setCurrentIndex(linesIndex);
        // An empty entry means that the field is left alone; without chk6 it is disabled.
        if (!modes.isEmpty())
            typeInto("txtRezhim", modes);

        QTest::mouseClick(m_program->window()->findChild<QPushButton *>(button), Qt::LeftButton);
        // Prices are shown with two decimals: 0.692 × 1.725 × 1062 is 1267.7094 and reads 1267,71,
        // and 0.54 × 1.3 × 1062 is 745.524 and reads 745,52.
        QCOMPARE(label(resultLabel)->text(), expected);
        // One button must price one column. The untouched labels differ in their spaces, "0 руб."
        // and "0  руб.", so the test looks just for a zero followed by a space, which a price such
        // as "637,20 руб." does not begin with.
        for (const char *other : {"lblAUPS", "lblSO", "lblOS"}) {
            if (resultLabel != QLatin1String(other))
                QVERIFY(label(other)->text().startsWith("0 "));
        }
    }

    void inputError_data()
    {
        // Each row pairs a field with a button whose price depends on it, so pressing the button
        // has to report the field.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("resultLabel");
        QTest::addColumn<QString>("message");
        QTest::newRow("platforms") << "txtPlatforms"
                                   << "cmdAccount_AUPS"
                                   << "lblAUPS"
                                   << "Ошибка ввода данных в поле 'Площадь технологических площадок, фальполов, "
                                      "фальшпотолков'";
        QTest::newRow("area") << "txtArea"
                              << "cmdAccount_SO"
                              << "lblSO"
                              << "Ошибка ввода данных в поле 'Защищаемая установкой пожарной сигнализации площадь "
                                 "объекта'";
        QTest::newRow("modes") << "txtRezhim"
                               << "cmdAccount_OS"
                               << "lblOS"
                               << "Ошибка ввода данных в поле 'Количество режимов (объектов)'";
    }

    void inputError()
    {
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(QString, resultLabel);
        QFETCH(QString, message);

        // A correct price is worked out first, so the label holds something that the failed
        // attempt could wrongly erase or replace.
        typeInto("txtArea", "50");
        // Checked in every row, though only the modes row types into txtRezhim, which is disabled
        // without it.
        QTest::mouseClick(m_program->window()->findChild<QCheckBox *>("chk6"), Qt::LeftButton);
        QTest::mouseClick(m_program->window()->findChild<QPushButton *>(button), Qt::LeftButton);
        const QString before = label(resultLabel)->text();
        // Makes sure that the comparison below means something: an unchanged "0 руб." would prove
        // nothing.
        QVERIFY(!before.startsWith("0 "));

        typeInto(field, "abc");
        QString title, text;
        m_program->boxes().expect(ModalBoxes::clickOk(&title, &text));
        QTest::mouseClick(m_program->window()->findChild<QPushButton *>(button), Qt::LeftButton);
        // The box must have appeared once; title and text are filled in by its handler and would
        // otherwise be empty.
        QCOMPARE(m_program->boxes().answered(), 1);
        QCOMPARE(title, QStringLiteral("Внимание !!!"));
        QCOMPARE(text, message);
        // The last good price stays in place after an input error.
        QCOMPARE(label(resultLabel)->text(), before);
        // The field to correct gets the focus. The window is asked, not the application, because
        // its answer does not depend on the window being active again after the box closes.
        QCOMPARE(m_program->window()->focusWidget(), edit(field));
    }

    void severalModesCycle()
    {
        auto *modes = edit("txtRezhim");
        auto *flag = m_program->window()->findChild<QCheckBox *>("chk6");
        // a click on the wrapped caption's last line still toggles the box
        QTest::mouseClick(flag, Qt::LeftButton, {}, QPoint(flag->width() - 20, flag->height() - 6));
        // chk6 is 217 by 113 pixels, so the point clicked was (197, 107), far from the square
        // itself.
        QVERIFY(flag->isChecked());
        QVERIFY(modes->isEnabled());
        typeInto("txtRezhim", "3");
        QTest::mouseClick(flag, Qt::LeftButton);
        QVERIFY(!flag->isChecked());
        QVERIFY(!modes->isEnabled());
        // Unchecking clears the 3 as well as disabling the field, so a hidden number cannot be
        // left behind.
        QCOMPARE(modes->text(), QStringLiteral("0"));
        QTest::keyClick(flag, Qt::Key_Space);
        QVERIFY(flag->isChecked());
        QVERIFY(modes->isEnabled());
        // The 3 does not return when the box is checked again; the field starts over from 0.
        QCOMPARE(modes->text(), QStringLiteral("0"));
    }

    // txtRezhim follows chk6 however it changes: a screen reader's toggle and
    // a change from code as well as a click or Space.
    void severalModesFollowsEveryChange_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("Space") << "Space";
        // The value "toggle action" matches none of the names tested in change(), so this row
        // takes its last branch.
        QTest::newRow("screen reader toggle") << "toggle action";
        QTest::newRow("setChecked") << "setChecked";
        QTest::newRow("animateClick") << "animateClick";
    }

    void severalModesFollowsEveryChange()
    {
        QFETCH(QString, how);
        auto *modes = edit("txtRezhim");
        auto *flag = m_program->window()->findChild<QCheckBox *>("chk6");
        // Flips the box once in the row's way and checks that it flipped. The state before is
        // noted first, so the same lambda serves for checking and unchecking.
        auto change = [&] {
            const bool wasChecked = flag->isChecked();
            if (how == "mouse") {
                QTest::mouseClick(flag, Qt::LeftButton);
            } else if (how == "Space") {
                flag->setFocus();
                QTest::keyClick(flag, Qt::Key_Space);
            } else if (how == "setChecked") {
                flag->setChecked(!wasChecked);
            } else if (how == "animateClick") {
                flag->animateClick();
                // animateClick holds the button down for a moment and releases it from a timer, so
                // the change comes later. The other ways have taken effect when their call
                // returns.
                QTRY_VERIFY(flag->isChecked() != wasChecked);
            } else {
                QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(flag)->actionInterface();
                // The interface may be null for a widget without actions, so it is tested before
                // doAction uses it.
                QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
                actions->doAction(QAccessibleActionInterface::toggleAction());
            }
            QCOMPARE(flag->isChecked(), !wasChecked);
        };
        // Three changes run through the whole cycle: checked gives an enabled field with 0,
        // unchecked after typing 3 gives a disabled field with 0, and checked again still gives 0.
        change();
        QVERIFY(modes->isEnabled());
        QCOMPARE(modes->text(), QStringLiteral("0"));
        typeInto("txtRezhim", "3");
        change();
        QVERIFY(!modes->isEnabled());
        QCOMPARE(modes->text(), QStringLiteral("0"));
        change();
        QVERIFY(modes->isEnabled());
        QCOMPARE(modes->text(), QStringLiteral("0"));
    }

    void tabOrder()
    {
        // Tab skips disabled widgets, so without this txtRezhim would be missing from the list.
        QTest::mouseClick(m_program->window()->findChild<QCheckBox *>("chk6"), Qt::LeftButton);
        edit("txtArea")->setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        // There are 15 stops, so the 15th Tab comes back to txtArea. The list holds 16 names, and
        // the repeated first one proves that the circle closes.
        for (int i = 0; i < 15; ++i) {
            // The key goes to the widget focused at that moment, not to a fixed one, so each step
            // starts where the last one ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"txtArea", "txtPlatforms", "chk1", "chk2", "chk3", "cmdAccount_AUPS", "cmbTipSO",
                                       "chk4", "chk5", "cmdAccount_SO", "cmbRubezh", "chk6", "txtRezhim",
                                       "cmdAccount_OS", "cmdExit", "txtArea"}));
    }

    void enterAndEscPressNoButton()
    {
        // With an area typed in, a press of the button would change the label to 637,20 руб., so
        // an unchanged zero shows that nothing was pressed.
        typeInto("txtArea", "50");
        auto *calculate = m_program->window()->findChild<QPushButton *>("cmdAccount_AUPS");
        // The button has the focus, which is where Enter would press it if it acted as a default
        // button.
        calculate->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(calculate, key);
        QCOMPARE(label("lblAUPS")->text(), QStringLiteral("0 руб."));
        QVERIFY(m_program->window()->isVisible());
    }

    void exitButtonCloses()
    {
        QTest::mouseClick(m_program->window()->findChild<QPushButton *>("cmdExit"), Qt::LeftButton);
        // Checked straight after the click, so nothing may hold up the closing, such as a question
        // to the user.
        QVERIFY(!m_program->window()->isVisible());
    }

    void exitMenuCloses()
    {
        // Triggers the action itself, leaving the menu closed; the shortcut is tried in the
        // keyboard tests.
        m_program->window()->findChild<QAction *>("mnuExit")->trigger();
        QVERIFY(!m_program->window()->isVisible());
    }

    void accessibleNames_data()
    {
        // Fields and lists have no caption of their own, so they are expected to be named by the
        // text of the label beside them.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("txtArea") << "txtArea"
                                 << "Защищаемая установкой площадь объекта, м2";
        QTest::newRow("txtPlatforms") << "txtPlatforms"
                                      << "Площадь  фальшполов, фальшпотолков";
        QTest::newRow("txtRezhim") << "txtRezhim"
                                   << "Количество режимов (объектов)";
        QTest::newRow("cmbTipSO") << "cmbTipSO"
                                  << "Тип системы оповещения";
        QTest::newRow("cmbRubezh") << "cmbRubezh"
                                   << "Количество рубежей защиты";
        QTest::newRow("chk4") << "chk4"
                              << "Оповещение по выделенным зонам эвакуации";
        // A result has no separate name, so the screen reader gets the price itself.
        QTest::newRow("result is read as its text") << "lblAUPS"
                                                    << "0 руб.";
    }

    void accessibleNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QWidget *control = m_program->window()->findChild<QWidget *>(name);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        QVERIFY(face);
        // Where the toolkit names a list by its current item (on Linux), the
        // screen reader reads the label the list is labelled by.
        const auto labelledBy = face->relations(QAccessible::Label);
        // Only a list takes this way, and only when the relation exists; otherwise the control's
        // own name is used, as for the fields.
        const bool byLabel = qobject_cast<QComboBox *>(control) && !labelledBy.isEmpty();
        const QString spoken =
            byLabel ? labelledBy.first().first->text(QAccessible::Name) : face->text(QAccessible::Name);
        // Either way the words heard have to be the label's, so one expected text serves both
        // kinds of toolkit behaviour.
        QCOMPARE(spoken, accessibleName);
    }

    void toolkitSpeaksRussian()
    {
        InstallToolkitTranslation(*qApp);
        // translate gives back the source text when it finds no translation, so any other answer
        // shows that the toolkit's own texts have been loaded.
        QVERIFY(QCoreApplication::translate("QLineEdit", "&Copy") != QStringLiteral("&Copy"));
    }

private:
    // Searches the current program at each call, so it still works after coefficientWarning has
    // replaced m_program. A wrong name or type gives null.
    QLabel *label(const QString &name) const { return m_program->window()->findChild<QLabel *>(name); }
    QLineEdit *edit(const QString &name) const { return m_program->window()->findChild<QLineEdit *>(name); }

    // Reads the text back to make sure that the field neither refused nor shortened it. A failed
    // comparison returns to the caller, which goes on with the test already marked as failed.
    void typeInto(const QString &name, const QString &text)
    {
        TypeInto(edit(name), text);
        QCOMPARE(edit(name)->text(), text);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
