/*
 * Builds the estimate window and ties together pricing, the marking of prices as current or out of
 * date, and the opening and saving of estimate files. inputNow() gathers the controls into one
 * input, which calculate() prices and refreshOutOfDate() passes to the columns for comparison. The
 * constructor creates the controls first, then loads the coefficient, and connects the change
 * signals last. The file side keeps the present job, its last saved form and its path in step, and
 * mayLeaveJob() is asked before another file is opened or the window closes.
 */
#include "main_window.h"

#include "author_notice.h"
#include "calculation_text.h"
#include "coefficient_dialog.h"
#include "coefficient_store.h"
#include "controls.h"
#include "estimate_file.h"
#include "estimate_rules.h"
#include "explanation.h"
#include "look.h"
#include "notices.h"
#include "numeric_text.h"
#include "option_captions.h"
#include "recent_estimates.h"
#include "texts.h"
#include "twips.h"
#include "window_placement.h"
#include "wrap_check_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>

namespace {

// The layout is written in twips. The last column ends at 7320 + 3495 = 10815 and the columns'
// bottom lies at 840 + 3855 = 4695, so a margin of 105 remains on the right and below.
const QSize ClientSize(TwipsToPixels(10920), TwipsToPixels(4800));

// The three kinds' columns share their size; only the frame's left edge differs.
QGroupBox *columnFrame(QWidget *client, const char *name, int leftTwips, const QString &title, const QColor &color)
{
    // Left edges of 120, 3720 and 7320 are 3600 apart; with a width of 3495 this leaves a gap of
    // 105 between columns.
    return MakeFrame(client, name, TwipsRect(leftTwips, 840, 3495, 3855), title, color);
}

QString estimateFilter()
{
    return QStringLiteral("Сметы (*.%1)").arg(QLatin1String(EstimateFileSuffix));
}

QString howToSetCoefficient()
{
    // Spells the menu path from the same texts that buildMenus() uses, so the advice in the
    // notices follows a renamed menu item.
    return Texts::FileMenu + QStringLiteral(" → ") + Texts::CoefficientMenuItem;
}

// Why K_inf is 0 after a failed load, or why the value loaded gives no
// price, and how to set it; empty after a good load.
QString coefficientWarning(CoefficientStore::LoadStatus status, const CoefficientStore &store, const QString &howToSet)
{
    const QString filePath = store.filePath();
    QString why;
    switch (status) {
    case CoefficientStore::LoadStatus::Loaded:
        // A file can load well and still hold a number that gives no price. That case gets its own
        // message, because the coefficient is then not 0.
        if (IsUsableCoefficient(store.K_inf()))
            return {};
        // The three values are filled in by one arg() call, so a percent sign with a digit in the
        // path is not taken for a later placeholder.
        return QStringLiteral("В первой строке файла %1 записано %2, а %3.\nЗадайте коэффициент: ")
                   .arg(QDir::toNativeSeparators(filePath), DoubleToText(store.K_inf()), CoefficientRangeText())
               + howToSet;
    case CoefficientStore::LoadStatus::Missing:
        why = QStringLiteral("Файл %1 не найден");
        break;
    case CoefficientStore::LoadStatus::Unreadable:
        why = QStringLiteral("Файл %1 не удаётся прочитать");
        break;
    case CoefficientStore::LoadStatus::NotNumeric:
        why = QStringLiteral("В первой строке файла %1 записано не число");
        break;
    }
    // The failed loads share this ending; the switch above chose only the first clause, whose %1
    // is filled here.
    return why.arg(QDir::toNativeSeparators(filePath))
           + QStringLiteral(", поэтому коэффициент инфляции равен 0 и все цены получаются нулевыми.\n"
                            "Задайте коэффициент: ")
           + howToSet;
}

// The coefficient label's text, and its warning look, tooltip and
// description while K_inf only stands in for a value that could not be loaded.
void showCoefficient(QLabel *label, const CoefficientStore &store, const QString &warning)
{
    // The text is set in both cases, while an empty warning also takes back the look, tooltip and
    // description that an earlier warning left behind.
    label->setText(store.K_inf_LabelText());
    if (warning.isEmpty()) {
        UsePlainLook(label);
        label->setToolTip(Texts::LeaveZeroTip);
        label->setAccessibleDescription({});
        return;
    }
    UseLook(label, ControlFont(), WarningColor);
    SetExplanation(label, warning);
}

} // namespace

// The order of the steps matters. The build methods must fill m_options, m_results and the field
// pointers before anything reads them, and setFocusOrder() looks up controls by name, so they must
// exist by then. followInputs() comes after onLoad(), so that setting the first values does not
// run refreshOutOfDate().
MainWindow::MainWindow(CoefficientStore &store, MenuWindows windows, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint),
      m_store(store), m_windows(windows)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Texts::ProgramName);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientSize);
    setCentralWidget(client);

    buildAreaFields(client);
    buildAupsColumn(client);
    buildSoColumn(client);
    buildOsColumn(client);
    buildMenus();
    buildKeyboardShortcuts();
    setFocusOrder();
    UseWindowFont(this);

    // The client area has a fixed size, so the menu bar's height is added on top of it. This needs
    // the menus and the window font to be in place, since both affect the size hint.
    setFixedSize(ClientSize.width(), ClientSize.height() + menuBar()->sizeHint().height());
    CentreOnScreen(this);
    onLoad();
    followInputs();
}

void MainWindow::buildAreaFields(QWidget *client)
{
    QGroupBox *areas = MakeFrame(client, "Frame7", TwipsRect(120, 120, 7095, 615));
    m_area = MakeTextBox(areas, "txtArea", QStringLiteral("0"), TwipsRect(120, 195, 735, 285));
    LabelControl(MakeLabel(areas, "Label1", QStringLiteral("Защищаемая установкой площадь объекта, м2"),
                           TwipsRect(920, 135, 2175, 435)),
                 m_area);
    m_platforms = MakeTextBox(areas, "txtPlatforms", QStringLiteral("0"), TwipsRect(3060, 195, 735, 285));
    m_platforms->setToolTip(Texts::LeaveEmptyTip);
    QLabel *platformsLabel = MakeLabel(areas, "Label2", QStringLiteral("Площадь  фальшполов, фальшпотолков"),
                                       TwipsRect(3840, 240, 3135, 315));
    platformsLabel->setToolTip(Texts::LeaveZeroTip);
    LabelControl(platformsLabel, m_platforms);

    QGroupBox *coefficient = MakeFrame(client, "Frame8", TwipsRect(7320, 120, 2175, 615));
    m_kInfLabel =
        MakeLabel(coefficient, "lbl_K_inf", QStringLiteral("Коэф.инфляции - "), TwipsRect(120, 240, 1935, 315));
    m_kInfLabel->setWordWrap(false);
    m_kInfLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_kInfLabel->setToolTip(Texts::LeaveZeroTip);

    QPushButton *exit = MakeButton(client, "cmdExit", Texts::Exit, TwipsRect(9600, 240, 1215, 375));
    // Goes through close(), like the menu's exit item, so that closeEvent() can still ask about
    // unsaved changes.
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

void MainWindow::buildAupsColumn(QWidget *client)
{
    QGroupBox *column = columnFrame(client, "Frame1", 120, KindName(EstimateKind::AUPS), AupsColor);
    // addFlag() returns the box only for such extras; the option itself is already registered in
    // m_options.
    addFlag(column, EstimateOption::Impulse, "chk1", TwipsRect(120, 240, 3255, 495))
        ->setToolTip(QStringLiteral("дымоудаления, оповещения людей о пожаре, подпора воздуха при пожаре и другие "
                                    "технологические блокировки"));
    addFlag(column, EstimateOption::ManualDetectors, "chk2", TwipsRect(120, 1020, 3255, 615));
    addFlag(column, EstimateOption::LinearDetectors, "chk3", TwipsRect(120, 1920, 3255, 615));
    addResult(column, EstimateKind::AUPS, {"cmdAccount_AUPS", "Frame2", "lblAUPS"}, QStringLiteral("0 руб."),
              AupsColor);
}

void MainWindow::buildSoColumn(QWidget *client)
{
    QGroupBox *column = columnFrame(client, "Frame3", 3720, KindName(EstimateKind::SO), SoColor);
    addList(column, EstimateOption::WarningType, "cmbTipSO", TwipsRect(120, 280, 735, 315), "Label3",
            TwipsPoint(960, 340));
    addFlag(column, EstimateOption::EvacuationZones, "chk4", TwipsRect(120, 840, 3135, 495));
    addFlag(column, EstimateOption::NoEvacuationProject, "chk5", TwipsRect(120, 1440, 3135, 975));
    addResult(column, EstimateKind::SO, {"cmdAccount_SO", "Frame4", "lblSO"}, QStringLiteral("0  руб."), SoColor);
}

void MainWindow::buildOsColumn(QWidget *client)
{
    QGroupBox *column = columnFrame(client, "Frame5", 7320, KindName(EstimateKind::OS), OsColor);
    addList(column, EstimateOption::ProtectionLines, "cmbRubezh", TwipsRect(120, 285, 735, 315), "Label4",
            TwipsPoint(960, 345));
    // This box and its count are not in m_options, so inputNow(), showInput() and followInputs()
    // each handle them by name. A change to the pair has to be made in all three.
    m_severalModes = MakeCheckBox(column, "chk6", Texts::SeveralModes, TwipsRect(120, 680, 3255, 1695));
    // However the box changes (a click, Space, a screen reader's toggle), the count follows.
    connect(m_severalModes, &QCheckBox::toggled, this, &MainWindow::onSeveralModesToggled);
    m_modesCount = MakeTextBox(column, "txtRezhim", QStringLiteral("0"), TwipsRect(120, 2400, 495, 285));
    // Matches the unticked box; from here on onSeveralModesToggled() switches the field.
    m_modesCount->setEnabled(false);
    QLabel *modesLabel = MakeLabel(column, "Label5", Texts::ModesCount, TwipsRect(720, 2420, 2655, 315));
    modesLabel->setToolTip(Texts::LeaveZeroTip);
    LabelControl(modesLabel, m_modesCount);
    addResult(column, EstimateKind::OS, {"cmdAccount_OS", "Frame6", "lblOS"}, QStringLiteral("0  руб."), OsColor);
}

QCheckBox *MainWindow::addFlag(QGroupBox *column, EstimateOption option, const char *name, QRect place)
{
    QCheckBox *flag = MakeCheckBox(column, name, OptionCaption(option), place);
    // Only the address of the rule is kept, so RuleOf() must refer to an object that outlives the
    // window. Exactly one of the two control pointers is set, and the loops over m_options tell a
    // list from a flag by that.
    m_options.append({&RuleOf(option), flag, nullptr});
    return flag;
}

// A list of the option's settings, with its label after it.
void MainWindow::addList(QGroupBox *column, EstimateOption option, const char *name, QRect place, const char *labelName,
                         QPoint labelAt)
{
    const OptionRule &rule = RuleOf(option);
    QStringList settings;
    // Both ends are included: a rule running from 1 to 3 would give the entries "1", "2" and "3".
    // inputNow() later reads the chosen entry back as text, not as an index.
    for (int setting = OptionRule::FirstSetting; setting <= rule.lastSetting(); ++setting)
        settings << QString::number(setting);
    QComboBox *list = MakeList(column, name, settings, place);
    LabelControl(MakeFittedLabel(column, labelName, OptionCaption(option), labelAt), list);
    m_options.append({&rule, nullptr, list});
}

void MainWindow::addResult(QGroupBox *column, EstimateKind kind, const ResultColumn::Names &names,
                           const QString &firstText, const QColor &color)
{
    auto *result = new ResultColumn(column, kind, names, firstText, color);
    // The answer of calculate() is dropped here because the user has already seen the price or the
    // notice; calculateOutOfDate() is the caller that needs it.
    connect(result, &ResultColumn::calculateRequested, this, [this, kind] { calculate(kind); });
    // The slot is chosen by kind, not by the order of the calls. Each slot must be filled before
    // inputs are followed, because refreshOutOfDate() uses the pointers without a check.
    m_results[KindIndex(kind)] = result;
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&") + Texts::FileMenu);
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction *coefficient = file->addAction(Texts::CoefficientMenuItem);
    coefficient->setObjectName(QStringLiteral("mnu_K_inf"));
    connect(coefficient, &QAction::triggered, this, &MainWindow::openCoefficientDialog);
    QAction *estimate = file->addAction(QStringLiteral("Смета ..."));
    estimate->setObjectName(QStringLiteral("mnuSmeta"));
    estimate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(estimate, &QAction::triggered, this, &MainWindow::openEstimateDocument);
    // Called at this point so that the job items land between the estimate item and the separator
    // above the exit.
    addJobMenuItems(file);
    file->addSeparator()->setObjectName(QStringLiteral("mnu1"));
    QAction *exit = file->addAction(Texts::Exit);
    exit->setObjectName(QStringLiteral("mnuExit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Справка"));
    help->setObjectName(QStringLiteral("mnuSpravka"));
    QAction *reference = help->addAction(QStringLiteral("Справочник базовых цен ..."));
    reference->setObjectName(QStringLiteral("mnuHelp"));
    reference->setShortcut(QKeySequence(Qt::Key_F1));
    // m_help is a QPointer, so it becomes null by itself when the widget it points to is deleted.
    connect(reference, &QAction::triggered, this, [this] { m_windows.showReference(this, m_help); });
}

void MainWindow::addJobMenuItems(QMenu *file)
{
    QAction *open = file->addAction(QStringLiteral("Открыть смету ..."));
    open->setObjectName(QStringLiteral("mnuOpenJob"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &MainWindow::chooseAndOpenJob);
    QAction *save = file->addAction(QStringLiteral("Сохранить смету"));
    save->setObjectName(QStringLiteral("mnuSaveJob"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &MainWindow::saveJob);
    QAction *saveAs = file->addAction(QStringLiteral("Сохранить смету как ..."));
    saveAs->setObjectName(QStringLiteral("mnuSaveJobAs"));
    connect(saveAs, &QAction::triggered, this, &MainWindow::saveJobAs);
    m_recentMenu = file->addMenu(QStringLiteral("Недавние сметы"));
    m_recentMenu->setObjectName(QStringLiteral("mnuRecentJobs"));
    m_recentMenu->menuAction()->setObjectName(QStringLiteral("mnuRecentJobsItem"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    // Filled once now so that the submenu starts enabled or greyed to match the list, before it is
    // first opened.
    fillRecentMenu();
}

// Read again each time it opens: another window of the program may have
// added a file since.
void MainWindow::fillRecentMenu()
{
    // Clearing also deletes the actions the menu created, and their connections with them, so
    // refilling leaves no old handlers behind.
    m_recentMenu->clear();
    const QStringList recent = ReadRecentEstimates();
    for (const QString &path : recent) {
        // An ampersand in a folder's name is no shortcut letter.
        QAction *item = m_recentMenu->addAction(QDir::toNativeSeparators(path).replace(u'&', QStringLiteral("&&")));
        // The path is captured by value, because the list it comes from is gone by the time the
        // item is clicked.
        connect(item, &QAction::triggered, this, [this, path] { openRecentJob(path); });
    }
    // An empty list greys out the submenu instead of opening an empty one.
    m_recentMenu->menuAction()->setEnabled(!recent.isEmpty());
}

// Asks about unsaved changes before the chooser appears, and then calls readJob() rather than
// openJob(), which would ask a second time. Cancelling the chooser leaves the present job as it
// was, even after the user chose to discard it.
void MainWindow::chooseAndOpenJob()
{
    if (!mayLeaveJob())
        return;
    QFileDialog chooser(this, QStringLiteral("Открыть смету"), jobFolder(), estimateFilter());
    chooser.setObjectName(QStringLiteral("openJobChooser"));
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setFileMode(QFileDialog::ExistingFile);
    if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        readJob(chooser.selectedFiles().constFirst());
}

void MainWindow::openRecentJob(const QString &path)
{
    // The list can name files deleted or moved since. Such an entry is removed and the user told,
    // without asking about the present job, since nothing is going to replace it.
    if (!QFileInfo(path).isFile()) {
        QStringList recent = ReadRecentEstimates();
        recent.removeAll(path);
        QString why;
        // A failed write is not reported: why is filled and then ignored, and the notice below is
        // shown either way.
        WriteRecentEstimates(recent, &why);
        fillRecentMenu();
        ShowInformation(
            this, Texts::NoticeTitle,
            QStringLiteral("Файла %1 больше нет, он убран из недавних смет.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    openJob(path);
}

// The file is not read if the user decides to stay with the present job. False therefore means
// either that choice or a file that could not be read, for which readJob() has already shown a
// notice.
bool MainWindow::openJob(const QString &path)
{
    return mayLeaveJob() && readJob(path);
}

// Replaces the job without asking, so callers go through mayLeaveJob() first. Nothing is assigned
// until the file has been read well, so a failure leaves the job, its path and the title
// untouched.
bool MainWindow::readJob(const QString &path)
{
    const EstimateFileRead read = ReadEstimateFile(path);
    if (!read.job) {
        ShowInformation(this, Texts::NoticeTitle, read.notice);
        return false;
    }
    m_job = *read.job;
    // The job just read is also the saved form that later changes are measured against.
    m_savedJob = m_job;
    // Made absolute so that saving and jobFolder() do not depend on the working directory.
    m_jobPath = QFileInfo(path).absoluteFilePath();
    rememberRecentJob(m_jobPath);
    showJobTitle();
    return true;
}

// Takes over an edited job but leaves m_savedJob and the path alone, so the edit still counts as
// unsaved and the title can show it.
void MainWindow::setJob(const EstimateJob &job)
{
    m_job = job;
    showJobTitle();
}

// A job without a path has never been opened from or written to a file, so it has to be given a
// name first. False means cancelled or not written, and mayLeaveJob() then keeps the window on
// this job.
bool MainWindow::saveJob()
{
    return m_jobPath.isEmpty() ? saveJobAs() : writeJob(m_jobPath);
}

bool MainWindow::saveJobAs()
{
    QFileDialog chooser(this, QStringLiteral("Сохранить смету"), jobFolder(), estimateFilter());
    chooser.setObjectName(QStringLiteral("saveJobChooser"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets this one, so "object" is saved as "object.smeta".
    chooser.setDefaultSuffix(QLatin1String(EstimateFileSuffix));
    // Offers the present name again, so that saving a copy in another folder needs no retyping.
    if (!m_jobPath.isEmpty())
        chooser.selectFile(QFileInfo(m_jobPath).fileName());
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return false;
    return writeJob(chooser.selectedFiles().constFirst());
}

// Shared by both ways of saving. The saved form and the path change only after a successful write,
// so a failure leaves the job marked as it was and still tied to its former file. After a save
// under a new name, later saves go to the new file.
bool MainWindow::writeJob(const QString &path)
{
    QString why;
    if (!WriteEstimateFile(path, m_job, &why)) {
        ShowEstimateNotSaved(this, path, why);
        return false;
    }
    m_savedJob = m_job;
    m_jobPath = QFileInfo(path).absoluteFilePath();
    rememberRecentJob(m_jobPath);
    showJobTitle();
    return true;
}

// True means the present job may be replaced or closed: it has no changes, they were saved, or the
// user gave them up. Choosing to save is not enough by itself, because a cancelled chooser or a
// failed write makes saveJob() return false.
bool MainWindow::mayLeaveJob()
{
    if (!jobChanged())
        return true;
    switch (AskToSaveChanges(this, jobName())) {
    case UnsavedChangesAnswer::Save:
        return saveJob();
    case UnsavedChangesAnswer::Discard:
        return true;
    case UnsavedChangesAnswer::Cancel:
        return false;
    }
    // Reached only by a value outside the three answers; the job is then kept.
    return false;
}

// Not remembered is no loss to the job: the list is only a shortcut.
void MainWindow::rememberRecentJob(const QString &path)
{
    QString why;
    WriteRecentEstimates(WithRecentEstimate(ReadRecentEstimates(), path), &why);
    fillRecentMenu();
}

// The job's own folder, or the user's documents for a new one.
QString MainWindow::jobFolder() const
{
    // Where the choosers start. For a job in a file this is that file's folder, so related
    // estimates are found beside it.
    return m_jobPath.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : QFileInfo(m_jobPath).absolutePath();
}

QString MainWindow::jobName() const
{
    return m_jobPath.isEmpty() ? QStringLiteral("Новая смета") : QFileInfo(m_jobPath).fileName();
}

// The program's name alone until there is a job to name.
void MainWindow::showJobTitle()
{
    // A new job with changes does get a name. It appears as "Новая смета*" before the dash and the
    // program's name, while a file saved as object.smeta appears without the asterisk.
    if (m_jobPath.isEmpty() && !jobChanged()) {
        setWindowTitle(Texts::ProgramName);
        return;
    }
    setWindowTitle(jobName() + (jobChanged() ? QStringLiteral("*") : QString()) + QStringLiteral(" — ")
                   + Texts::ProgramName);
}

// The exit button, the exit menu item and the window's own close box all arrive here, so the
// question about unsaved changes is asked in one place. An ignored event keeps the window open.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (mayLeaveJob())
        event->accept();
    else
        event->ignore();
}

void MainWindow::buildKeyboardShortcuts()
{
    // F10 opens the first menu, as on the common desktops.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, &MainWindow::openFirstMenu);
    for (const QKeySequence &keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &MainWindow::openResultMenuFromKeyboard);
}

// The way Alt and then Down opens it, so that the menu bar takes the
// keyboard as it does then: a menu opened only with setActiveAction() gets
// no keys under X11.
void MainWindow::openFirstMenu()
{
    QMenuBar *bar = menuBar();
    // Sent to the window, not to the bar, because QMenuBar watches its window's events for Alt.
    // The press arms the bar's Alt navigation, and the release below, which carries no modifier
    // since the key is up by then, switches it on.
    QKeyEvent altOverride(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(this, &altOverride);
    QKeyEvent altRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &altRelease);
    // Compares with the first action, so the fallback is skipped when the Alt events already
    // selected it.
    if (bar->activeAction() != bar->actions().constFirst()) // a style without Alt navigation
        bar->setActiveAction(bar->actions().constFirst());
    // The bar now has an active item, and Down opens that item's menu as it would from the
    // keyboard.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &down);
}

void MainWindow::setFocusOrder()
{
    // These are the object names given in the build methods, so renaming a control there means
    // renaming it here. The order runs down each column before moving to the next and ends at the
    // exit button.
    const char *const order[] = {"txtArea",         "txtPlatforms", "chk1",      "chk2",          "chk3",
                                 "cmdAccount_AUPS", "cmbTipSO",     "chk4",      "chk5",          "cmdAccount_SO",
                                 "cmbRubezh",       "chk6",         "txtRezhim", "cmdAccount_OS", "cmdExit"};
    auto named = [this](const char *name) { return findChild<QWidget *>(QLatin1String(name)); };
    // Links neighbours pair by pair, so 15 names give 14 calls; the loop starts at 1 because each
    // step looks back at the name before it.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(named(order[i - 1]), named(order[i]));
    m_area->setFocus();
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    // Qt passes on presses that a frame or a label ignores; only a press on
    // the bare surface counts.
    const QPoint pos = event->position().toPoint();
    // childAt() gives the innermost widget under the point, so a press on a frame, a label or the
    // menu bar differs from the central widget and takes Qt's usual course.
    if (childAt(pos) != centralWidget()) {
        QMainWindow::mousePressEvent(event);
        return;
    }
    // The position is measured from the client area, below the menu bar, while the size is that of
    // the whole window with its frame. With an outer width of 11000 twips, the gesture needs x
    // below 1100.
    const QPoint inClient = centralWidget()->mapFrom(this, pos);
    const QRect outer = frameGeometry();
    const SurfacePress press{PixelsToTwips(inClient.x()),
                             PixelsToTwips(inClient.y()),
                             PixelsToTwips(outer.width()),
                             PixelsToTwips(outer.height()),
                             event->button(),
                             event->buttons(),
                             event->modifiers()};
    if (IsAuthorGesture(press))
        ShowAuthorNotice(this);
}

// Loads the coefficient and shows either the value or the reason it is missing. The lists are put
// on their first entry here, while their change signals are not yet connected.
void MainWindow::onLoad()
{
    const CoefficientStore::LoadStatus status = m_store.Load_K_inf();
    for (const OptionControl &control : std::as_const(m_options)) {
        if (control.list)
            control.list->setCurrentIndex(0);
    }
    showCoefficient(m_kInfLabel, m_store, coefficientWarning(status, m_store, howToSetCoefficient()));
}

// Takes one snapshot of everything a price depends on. Texts are passed on as typed, leaving their
// checking to CalcEstimate(), so this can run at any moment, even with a half-typed number in a
// field.
EstimateInput MainWindow::inputNow() const
{
    EstimateInput input;
    input.areaText = m_area->text();
    input.platformsText = m_platforms->text();
    for (const OptionControl &control : m_options) {
        // The rule holds pointers to members of EstimateInput, so this loop fills the right field
        // for each option without naming it. A new option added through addFlag() or addList()
        // needs no change here.
        if (control.list)
            input.*control.rule->setting = control.list->currentText();
        else
            input.*control.rule->flag = control.flag->isChecked();
    }
    input.modesCountText = m_modesCount->text();
    input.severalModes = m_severalModes->isChecked();
    // Read from the store rather than the label, whose text is only for display.
    input.kInf = m_store.K_inf();
    return input;
}

// Prices one kind from the present inputs and shows the result in its column. On an error the
// former price and its document row stay as they were, so a failed attempt loses nothing.
bool MainWindow::calculate(EstimateKind kind)
{
    const EstimateInput input = inputNow();
    const EstimateResult result = CalcEstimate(kind, input);
    if (!result.ok()) {
        // Null for the coefficient, which has no field in this window; the message then names the
        // menu item where it is set.
        QLineEdit *field = fieldOf(result.error->field);
        ShowInputErrorNotice(this, field ? result.error->message
                                         : result.error->message + QStringLiteral("\nЗадайте коэффициент: ")
                                               + howToSetCoefficient());
        if (field)
            field->setFocus();
        return false;
    }
    // Gets the same snapshot the price was made from, so later comparisons start from exactly
    // those inputs.
    resultOf(kind)->showPrice(result, input);
    m_documentRows[KindIndex(kind)] = DocumentRowOf(result);
    return true;
}

// Answers the estimate document with the last rows of each kind. The reason a row is out of date
// is worked out afresh against the present inputs and written into a copy, so m_documentRows keeps
// the rows as they were made. A kind not yet calculated stays an empty optional.
ShownEstimates MainWindow::shown() const
{
    const EstimateInput now = inputNow();
    ShownEstimates rows = m_documentRows;
    for (EstimateKind kind : EveryKind) {
        if (std::optional<EstimateRow> &row = rows[KindIndex(kind)])
            row->outOfDate = resultOf(kind)->whyOutOfDate(now);
    }
    return rows;
}

void MainWindow::calculateOutOfDate()
{
    for (EstimateKind kind : EveryKind) {
        // Stops at the first kind that cannot be priced, since calculate() has already shown a
        // notice and moved the focus; going on could raise further notices over the same bad
        // field. Kinds priced earlier in the loop keep their new prices.
        if (!resultOf(kind)->whyOutOfDate(inputNow()).isEmpty() && !calculate(kind))
            return;
    }
}

PricedKinds MainWindow::currentColumns() const
{
    const EstimateInput now = inputNow();
    PricedKinds columns;
    for (EstimateKind kind : EveryKind) {
        const std::optional<EstimateRow> &row = m_documentRows[KindIndex(kind)];
        // A column counts only if it has been calculated, its price is above zero and its inputs
        // have not changed since. A price text that cannot be read counts as 0 through value_or(0)
        // and is left out like a real "0 руб.".
        if (row && PriceKopecks(row->result.text).value_or(0) > 0 && resultOf(kind)->whyOutOfDate(now).isEmpty())
            columns[KindIndex(kind)] = PricedKindOf(kind, now, row->result.text);
    }
    return columns;
}

void MainWindow::showObjectInputs(const JobObject &object)
{
    // Writes through the visible controls, so prices made from other inputs are marked by the same
    // signals as after typing.
    showInput(ObjectInput(object, inputNow()));
}

double MainWindow::coefficient() const
{
    return m_store.K_inf();
}

// The reverse of inputNow(), except for the coefficient, which belongs to the store and is not
// touched. Each control that changes runs refreshOutOfDate() on a partly filled form; the last
// change compares the complete one.
void MainWindow::showInput(const EstimateInput &input)
{
    m_area->setText(input.areaText);
    m_platforms->setText(input.platformsText);
    for (const OptionControl &control : std::as_const(m_options)) {
        // findText() gives -1 for a text that is not in the list, and index -1 would leave nothing
        // selected; max() turns it into 0, the first entry.
        if (control.list)
            control.list->setCurrentIndex(std::max(0, control.list->findText(input.*control.rule->setting)));
        else
            control.flag->setChecked(input.*control.rule->flag);
    }
    m_severalModes->setChecked(input.severalModes); // before the count, which unticking sets to 0
    m_modesCount->setText(input.modesCountText);
}

// Connects each control that inputNow() reads. A control left out would let its column go on
// showing a price as current after the input had changed. The coefficient has no control here, so
// openCoefficientDialog() refreshes by itself.
void MainWindow::followInputs()
{
    for (QLineEdit *field : {m_area, m_platforms, m_modesCount})
        connect(field, &QLineEdit::textChanged, this, &MainWindow::refreshOutOfDate);
    connect(m_severalModes, &QCheckBox::toggled, this, &MainWindow::refreshOutOfDate);
    for (const OptionControl &control : std::as_const(m_options)) {
        if (control.list)
            connect(control.list, &QComboBox::currentIndexChanged, this, &MainWindow::refreshOutOfDate);
        else
            connect(control.flag, &QCheckBox::toggled, this, &MainWindow::refreshOutOfDate);
    }
}

void MainWindow::refreshOutOfDate()
{
    // One snapshot serves all the columns, so they are judged against the same inputs.
    const EstimateInput now = inputNow();
    for (ResultColumn *result : m_results)
        result->followInputs(now);
}

// Shift+F10 and the Menu key: anywhere in a column, that column's result
// menu; elsewhere the focused control's own menu, as Qt would open it.
void MainWindow::openResultMenuFromKeyboard()
{
    // There may be no focused widget, for instance while the program is not active.
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    for (ResultColumn *result : m_results) {
        // Covers the options and fields of a column as well as its result, so the menu can be
        // reached without moving the focus.
        if (result->holds(focus)) {
            result->openMenuFromKeyboard();
            return;
        }
    }
    // A keyboard request has no mouse position, so the middle of the control stands in for it.
    const QPoint at = focus->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QCoreApplication::sendEvent(focus, &event);
}

// Clearing the box sets the count back to "0" before locking the field, so a number the user can
// no longer edit does not stay behind. Ticking it leaves the text as it is and only unlocks the
// field.
void MainWindow::onSeveralModesToggled(bool checked)
{
    if (!checked)
        m_modesCount->setText(QStringLiteral("0"));
    m_modesCount->setEnabled(checked);
}

void MainWindow::openCoefficientDialog()
{
    bool saved = false;
    {
        // The inner block destroys the dialog before the label is redrawn; only the answer is
        // carried out of it.
        CoefficientDialog dialog(m_store, this);
        saved = dialog.exec() == QDialog::Accepted;
    }
    // Only an accepted dialog has saved a checked value, so only then is the warning taken away.
    // After a cancel the text is refreshed, but a warning from loading stays in place.
    if (saved)
        showCoefficient(m_kInfLabel, m_store, {}); // a good value now: no warning
    else
        m_kInfLabel->setText(m_store.K_inf_LabelText());
    // The coefficient is one of the inputs, and no signal reports its change, so prices made with
    // the former value are marked here.
    refreshOutOfDate();
}

void MainWindow::openEstimateDocument()
{
    // The window is passed twice: as the EstimateColumns the document reads and recalculates
    // through, and as the parent widget. The base is private, so this conversion works only inside
    // the class.
    m_windows.runEstimateDocument(*this, this);
}

// Finds the field to put the focus in after an input error. Null is a real answer here, and
// calculate() must check for it.
QLineEdit *MainWindow::fieldOf(InputField field) const
{
    switch (field) {
    case InputField::Area:
        return m_area;
    case InputField::Platforms:
        return m_platforms;
    case InputField::ModesCount:
        return m_modesCount;
    case InputField::Coefficient:
        return nullptr; // set in its dialog
    }
    // Reached only by a value outside the enumeration; the area is then the field to return to.
    return m_area;
}

ResultColumn *MainWindow::resultOf(EstimateKind kind) const
{
    // Not null once the constructor has built the three columns; the callers use the pointer
    // without a check.
    return m_results[KindIndex(kind)];
}
