/*
 * Starts the program in order: look, toolkit translation, then the main window, which is shown and
 * passed to the caller to own.
 */
#include "startup.h"

#include "look.h"
#include "main_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

void InstallToolkitTranslation(QCoreApplication &app)
{
    // Stays alive as the application's child once installed; deleted at once if loading fails.
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

std::unique_ptr<MainWindow> StartVelonara(QApplication &app, CoefficientStore &store)
{
    ApplyLook(app);
    InstallToolkitTranslation(app);
    auto window = std::make_unique<MainWindow>(store);
    window->show();
    return window;
}
