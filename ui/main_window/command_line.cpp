#include "command_line.h"

#include "console_output.h"
#include "estimate_file.h"
#include "startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// Says what is wrong with the command line, as the user typed it, with where to look.
int Refuse(const QString &what)
{
    const QString message =
        QStringLiteral("%1: %2; справка: %1 --help\n").arg(QCoreApplication::applicationName(), what);
    WriteToConsole(ConsoleStream::Errors, message);
    return 1;
}

// Qt's help, naming the program as the user calls it rather than by the
// whole path it was started from.
QString HelpText(const QCommandLineParser &parser)
{
    QString text = parser.helpText();
    const QString started = QCoreApplication::arguments().constFirst();
    const qsizetype at = text.indexOf(started);
    if (!started.isEmpty() && at >= 0 && at < text.indexOf(u'\n'))
        text.replace(at, started.size(), QCoreApplication::applicationName());
    return text;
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
    // Written here rather than by Qt, which would show a message box on Windows.
    if (parser.isSet(version)) {
        WriteToConsole(ConsoleStream::Output, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                                            QCoreApplication::applicationVersion()));
        return 0;
    }
    if (parser.isSet(help)) {
        WriteToConsole(ConsoleStream::Output, HelpText(parser));
        return 0;
    }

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
        WriteToConsole(ConsoleStream::Errors, message);
        return false;
    }
#endif
    return true;
}
