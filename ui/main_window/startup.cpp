#include "startup.h"

#include "main_window.h"
#include "program_style.h"
#include "windows_module_loader.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <functional>

namespace {

// Runs an action once, after the window's first frame: the first paint is
// followed at once by the frame's flush to the screen, and the action is
// queued behind both.
class AfterFirstFrame : public QObject
{
public:
    AfterFirstFrame(QWidget &window, std::function<void()> action)
        : QObject(&window), m_window(window), m_action(std::move(action))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_action();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget &m_window;
    std::function<void()> m_action;
};

} // namespace

void InstallToolkitTranslation(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

std::unique_ptr<MainWindow> StartVelonara(QApplication &app, CoefficientStore &store)
{
    ApplyLook(app);
    auto window = std::make_unique<MainWindow>(store, MenuWindowsFromModule());
    // The main window shows none of Qt's own texts; they appear once the user
    // acts (a text box's context menu, a message box's buttons), so they are
    // read after the first frame.
    new AfterFirstFrame(*window, [&app] { InstallToolkitTranslation(app); });
    window->show();
    return window;
}
