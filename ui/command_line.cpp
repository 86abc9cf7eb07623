#include "command_line.h"

#include "startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int AnswerCommandLine(QCoreApplication &app)
{
    InstallToolkitTranslation(app); // the parser's own texts in Russian
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Расчет стоимости проектной документации АУПС, СОУЭ и ОС.\n"
                                                    "Без параметров открывает окно программы."));
    // Qt's own help option would also offer --help-all, for options the
    // program does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показать эту справку."));
    parser.addOption(help);
    parser.addVersionOption();
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions); // "-style" is one unknown option
    parser.process(app); // --version and an unknown option end the program here
    if (parser.isSet(help))
        parser.showHelp(0);

    // What is left is a positional argument, or a lone "--" that ends the options before none.
    const QStringList extra = parser.positionalArguments();
    const QString named = extra.isEmpty() ? QStringLiteral("--") : extra.constFirst();
    const QString message = QStringLiteral("%1: лишний аргумент «%2»; справка: %1 --help\n")
                                .arg(QCoreApplication::applicationName(), named);
    std::fputs(message.toLocal8Bit().constData(), stderr);
    return 1;
}

bool WindowSystemReachable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        const QString message = QStringLiteral("%1: окно программы открыть негде: не задан графический экран "
                                               "(переменная DISPLAY или WAYLAND_DISPLAY)\n")
                                    .arg(QCoreApplication::applicationName());
        std::fputs(message.toLocal8Bit().constData(), stderr);
        return false;
    }
#endif
    return true;
}
