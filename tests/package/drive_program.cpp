// Loaded into an installed program with LD_PRELOAD (on Windows as a Qt
// plugin, drive_generic_plugin.cpp), this drives its real window as a user
// would, once the event loop runs: it may set the inflation coefficient
// through the dialog (VELONARA_DRIVE_COEFFICIENT), then types an area
// (VELONARA_DRIVE_AREA), presses the АУПС column's «Расчет», prints the
// coefficient label and the price, may open the reference and the estimate
// window (VELONARA_DRIVE_MENU_WINDOWS), printing the first line of the
// reference's page too (VELONARA_DRIVE_PAGE), may print the window's title
// (VELONARA_DRIVE_TITLE) and which captions do not fit in the fonts the
// system has (VELONARA_DRIVE_CAPTIONS), and ends the program. It exits 2 when the
// window is not as expected; whoever runs it bounds how long the window may
// take to come up.

#include "cut_captions.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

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

// Calls back once a window of that name has been shown, from the event loop
// that shows it: a modal window's own exec() for a dialog.
void whenShown(const char *name, std::function<void(QWidget *)> callback)
{
    class Watcher : public QObject
    {
    public:
        Watcher(const char *name, std::function<void(QWidget *)> callback)
            : m_name(QLatin1String(name)), m_callback(std::move(callback))
        {
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *window = qobject_cast<QWidget *>(watched);
            if (event->type() == QEvent::Show && window && window->isWindow() && window->objectName() == m_name) {
                qApp->removeEventFilter(this);
                QTimer::singleShot(0, window, [window, callback = m_callback] { callback(window); });
                deleteLater();
            }
            return false;
        }

    private:
        QString m_name;
        std::function<void(QWidget *)> m_callback;
    };
    qApp->installEventFilter(new Watcher(name, std::move(callback)));
}

void applyCoefficient(QWidget *dialog, const QString &text)
{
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
    if (qEnvironmentVariableIsSet("VELONARA_DRIVE_PAGE")) {
        const QString page = control<QTextEdit>(help, "helpPage")->toPlainText();
        std::printf("%s\n", qUtf8Printable(page.section(u'\n', 0, 0)));
    }
    help->close();
    bool estimateShown = false;
    whenShown("frmSmeta", [&estimateShown](QWidget *estimate) {
        estimateShown = true;
        std::printf("%s\n", qUtf8Printable(estimate->windowTitle()));
        estimate->close();
    });
    control<QAction>(window, "mnuSmeta")->trigger();
    if (!estimateShown)
        fail("the estimate window did not open");
}

void drive(QWidget *window)
{
    if (qEnvironmentVariableIsSet("VELONARA_DRIVE_CAPTIONS")) {
        const QStringList cut = CutCaptions(window);
        std::printf("%s: %s\n", qUtf8Printable(window->font().family()),
                    cut.isEmpty() ? "every caption fits" : qUtf8Printable(cut.join(u' ')));
    }
    const QString coefficient = qEnvironmentVariable("VELONARA_DRIVE_COEFFICIENT");
    if (!coefficient.isEmpty()) {
        bool dialogShown = false;
        whenShown("Form1", [&dialogShown, coefficient](QWidget *dialog) {
            dialogShown = true;
            applyCoefficient(dialog, coefficient);
        });
        control<QAction>(window, "mnu_K_inf")->trigger();
        if (!dialogShown)
            fail("the coefficient dialog did not open");
    }
    control<QLineEdit>(window, "txtArea")->setText(qEnvironmentVariable("VELONARA_DRIVE_AREA"));
    control<QPushButton>(window, "cmdAccount_AUPS")->click();
    std::printf("%s\n%s\n", qUtf8Printable(control<QLabel>(window, "lbl_K_inf")->text()),
                qUtf8Printable(control<QLabel>(window, "lblAUPS")->text()));
    if (qEnvironmentVariableIsSet("VELONARA_DRIVE_MENU_WINDOWS"))
        openMenuWindows(window);
    if (qEnvironmentVariableIsSet("VELONARA_DRIVE_TITLE"))
        std::printf("%s\n", qUtf8Printable(window->windowTitle()));
    std::fflush(stdout);
    QCoreApplication::quit();
}

void startDriving()
{
    whenShown("frmMain", drive);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)
