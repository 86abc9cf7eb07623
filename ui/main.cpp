#include "coefficient_store.h"
#include "command_line.h"
#include "main_window.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("velonara"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELONARA_VERSION));
    const std::optional<QString> estimate = EstimateFileArgument(argc, argv);
    if (argc > 1 && !estimate) {
        // No window system is needed to answer, so --help works without a display.
        QCoreApplication app(argc, argv);
        return AnswerCommandLine(app);
    }
    if (!WindowSystemReachable())
        return 1;
    QApplication app(argc, argv);
    CoefficientStore store; // K_inf.txt where the location rule puts it
    const auto window = StartVelonara(app, store);
    if (estimate)
        window->openJob(*estimate);
    return app.exec();
}
