// Loaded into an installed program with LD_PRELOAD, this drives its real
// window as a user would, once the event loop runs: it may set the inflation
// coefficient through the dialog (VELONARA_DRIVE_COEFFICIENT), then types an
// area (VELONARA_DRIVE_AREA), presses the АУПС column's «Расчет», prints the
// coefficient label and the price, may open the reference and the estimate
// window (VELONARA_DRIVE_MENU_WINDOWS), and ends the program. It exits 2 when the
// window is not as expected, and 3 when it never comes up.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *why)
{
    std::fprintf(stderr, "drive: %s\n", why);
    std::fflush(stderr);
    std::_Exit(2);
}

template <class Control> Control *control(QWidget *window, const char *name)
{
    auto *found = window->findChild<Control *>(QLatin1String(name));
    if (!found)
        fail(name);
    return found;
}

QWidget *shownWindow(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && window->isVisible())
            return window;
    }
    return nullptr;
}

// The dialog is modal: answered from a timer while the menu item's exec() runs.
void applyCoefficient(const QString &text)
{
    QWidget *dialog = shownWindow("Form1");
    if (!dialog)
        fail("the coefficient dialog did not open");
    control<QLineEdit>(dialog, "txt_K_inf")->setText(text);
    control<QPushButton>(dialog, "cmd_K_inf")->click();
    if (dialog->isVisible())
        fail("the coefficient dialog refused the value");
}

// The windows the menus open come from a module of their own: each prints
// its title once it is up.
void openMenuWindows(QWidget *window)
{
    control<QAction>(window, "mnuHelp")->trigger();
    QWidget *help = shownWindow("helpWindow");
    if (!help)
        fail("the reference did not open");
    std::printf("%s\n", qUtf8Printable(help->windowTitle()));
    help->close();
    QTimer::singleShot(200, [] {
        QWidget *estimate = shownWindow("frmSmeta");
        if (!estimate)
            fail("the estimate window did not open");
        std::printf("%s\n", qUtf8Printable(estimate->windowTitle()));
        estimate->close();
    });
    control<QAction>(window, "mnuSmeta")->trigger();
}

void drive(int triesLeft)
{
    QWidget *window = shownWindow("frmMain");
    if (!window) {
        if (triesLeft == 0)
            std::_Exit(3);
        QTimer::singleShot(100, [triesLeft] { drive(triesLeft - 1); });
        return;
    }
    const QString coefficient = qEnvironmentVariable("VELONARA_DRIVE_COEFFICIENT");
    if (!coefficient.isEmpty()) {
        QTimer::singleShot(200, [coefficient] { applyCoefficient(coefficient); });
        control<QAction>(window, "mnu_K_inf")->trigger();
    }
    control<QLineEdit>(window, "txtArea")->setText(qEnvironmentVariable("VELONARA_DRIVE_AREA"));
    control<QPushButton>(window, "cmdAccount_AUPS")->click();
    std::printf("%s\n%s\n", qUtf8Printable(control<QLabel>(window, "lbl_K_inf")->text()),
                qUtf8Printable(control<QLabel>(window, "lblAUPS")->text()));
    if (qEnvironmentVariableIsSet("VELONARA_DRIVE_MENU_WINDOWS"))
        openMenuWindows(window);
    std::fflush(stdout);
    QCoreApplication::quit();
}

void startDriving()
{
    QTimer::singleShot(0, [] { drive(100); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)
