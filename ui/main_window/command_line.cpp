#include "command_line.h"

#include "estimate_file.h"
#include "startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// Says what is wrong with the command line, as the user typed it, with where to look.
int Refuse(const QString &what)
{
    const QString message =
        QStringLiteral("%1: %2; справка: %1 --help\n").arg(QCoreApplication::applicationName(), what);
    std::fputs(message.toLocal8Bit().constData(), stderr);
    return 1;
}

// The argument the parser names without its dashes, as it stands on the command line.
QString AsTyped(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments) {
        QStringView option(argument);
        while (option.startsWith(u'-'))
            option = option.mid(1);
        if (option.left(option.indexOf(u'=')) == name)
            return argument.left(argument.indexOf(u'=') < 0 ? argument.size() : argument.indexOf(u'='));
    }
    return name;
}

bool namesEstimateFile(const QString &argument)
{
    return !argument.startsWith(u'-')
           && argument.endsWith(QStringLiteral(".") + QLatin1String(EstimateFileSuffix), Qt::CaseInsensitive);
}

} // namespace

std::optional<QString> EstimateFileArgument(int argc, char *argv[])
{
    if (argc != 2)
        return std::nullopt;
    const QString argument = QFile::decodeName(argv[1]);
    if (!namesEstimateFile(argument) || !QFileInfo(argument).isFile())
        return std::nullopt;
    return QFileInfo(argument).absoluteFilePath();
}

int AnswerCommandLine(QCoreApplication &app)
{
    InstallToolkitTranslation(app); // the parser's own texts in Russian
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Расчет стоимости проектной документации АУПС, СОУЭ и ОС.\n"
                                                    "Без параметров открывает окно программы."));
    parser.addPositionalArgument(QStringLiteral("смета.%1").arg(QLatin1String(EstimateFileSuffix)),
                                 QStringLiteral("Открыть в окне программы файл сметы."),
                                 QStringLiteral("[смета.smeta]"));
    // Qt's own help option would also offer --help-all, for options the
    // program does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Показать эту справку."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions); // "-style" is one unknown option
    const QStringList arguments = app.arguments();
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return Refuse(
                QStringLiteral("неизвестный параметр «%1»").arg(AsTyped(arguments.mid(1), unknown.constFirst())));
        QString error = parser.errorText();
        while (error.endsWith(u'.'))
            error.chop(1);
        return Refuse(error.left(1).toLower() + error.mid(1)); // Qt's sentence, after our colon
    }
    if (parser.isSet(version))
        parser.showVersion();
    if (parser.isSet(help))
        parser.showHelp(0);

    // What is left is a positional argument, or a lone "--" that ends the options before none.
    const QStringList extra = parser.positionalArguments();
    if (extra.size() == 1 && namesEstimateFile(extra.constFirst()))
        return Refuse(QStringLiteral("нет файла сметы «%1»").arg(extra.constFirst()));
    return Refuse(
        QStringLiteral("лишний аргумент «%1»").arg(extra.isEmpty() ? QStringLiteral("--") : extra.constFirst()));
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
