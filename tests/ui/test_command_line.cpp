/*
 * Starts the built program as a separate process and judges it by its exit code, its output and
 * its error text. Help, version and refused arguments are run with no display to connect to, so an
 * answer also shows that no window was needed. The window itself is tested on Qt's offscreen
 * platform with a driver library preloaded, which prints what the window shows, one item a line,
 * and ends the program.
 */
#include "estimate_file.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The -1 remains when the program did not start, ran out of time or crashed. It fails both the
// check for 0 in answered() and the check for more than 0 in refused().
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program as a shell runs it, where no window can open: had it tried
// to, it would fail for want of a display.
Run runWithoutDisplay(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Overrides a platform inherited from the test's own environment: with offscreen left in place
    // a window could open unnoticed.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELONARA_PROGRAM), arguments);
    Run run;
    // waitForFinished() is also false when the program could not be started. The untouched Run is
    // then returned, with no output.
    if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = program.exitCode();
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answered_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("version");
        QTest::newRow("--help") << QStringList{"--help"} << false;
        QTest::newRow("-h") << QStringList{"-h"} << false;
        QTest::newRow("--version") << QStringList{"--version"} << true;
        QTest::newRow("-v") << QStringList{"-v"} << true;
    }

    void answered()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, version);
        const Run run = runWithoutDisplay(arguments);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        if (version) {
            // The whole output is compared, so any extra line or warning fails the test.
            QCOMPARE(run.out, QStringLiteral("velonara " VELONARA_VERSION "\n"));
            return;
        }
        for (const char *offered : {"-h, --help", "-v, --version", "Без параметров открывает окно программы."})
            QVERIFY2(run.out.contains(QString::fromUtf8(offered)), qPrintable(run.out));
        // The usage names the program, not the path it was started by.
        QVERIFY2(run.out.section(u'\n', 0, 0).contains(QStringLiteral(": velonara [")), qPrintable(run.out));
        // The program was started by the path in VELONARA_PROGRAM, so a usage text built from that
        // path would show it here.
        QVERIFY2(!run.out.contains(QStringLiteral(VELONARA_PROGRAM)), qPrintable(run.out));
        // QCommandLineParser's addHelpOption() can bring this entry along with --help.
        QVERIFY2(!run.out.contains(QStringLiteral("--help-all")), qPrintable(run.out));
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown long option") << QStringList{"--frobnicate"} << "неизвестный параметр «--frobnicate»";
        // The message names the option alone, without "=1".
        QTest::newRow("with a value") << QStringList{"--frobnicate=1"} << "неизвестный параметр «--frobnicate»";
        QTest::newRow("unknown short option") << QStringList{"-x"} << "неизвестный параметр «-x»";
        // The option is named whole, not split into single letters from -s on, and its value
        // "fusion" is not what gets reported.
        QTest::newRow("Qt's window options") << QStringList{"-style", "fusion"} << "неизвестный параметр «-style»";
        QTest::newRow("a file") << QStringList{"smeta.txt"} << "лишний аргумент «smeta.txt»";
        QTest::newRow("a value for --version") << QStringList{"--version=2"} << "--version";
        QTest::newRow("a lone end of options") << QStringList{"--"} << "лишний аргумент «--»";
        // The .smeta ending decides the message: this name is looked for as an estimate and
        // reported as absent, while smeta.txt above is just an extra argument.
        QTest::newRow("a missing estimate") << QStringList{"нет.smeta"} << "нет файла сметы «нет.smeta»";
        QTest::newRow("a folder for an estimate") << QStringList{"/"} << "лишний аргумент «/»";
        // Leaves open which of the two is named, since the expected text stops before the name.
        QTest::newRow("two arguments") << QStringList{"a.smeta", "b.smeta"} << "лишний аргумент";
    }

    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const Run run = runWithoutDisplay(arguments);
        QVERIFY(run.exitCode > 0);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
        QVERIFY2(run.err.endsWith(QStringLiteral("; справка: velonara --help\n")), qPrintable(run.err));
        // Together with the ending checked above, this means the complaint is a single line that
        // closes with the hint.
        QCOMPARE(run.err.count(u'\n'), 1);
    }

    void withoutADisplayTheWindowSaysWhyAndEnds()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too, unlike in runWithoutDisplay(), so nothing tells the program
        // which platform to use. Qt by itself aborts when it cannot connect to a display; the
        // checks below ask for a normal exit with code 1 and one line of explanation.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELONARA_PROGRAM), QStringList());
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        QCOMPARE(err.count(u'\n'), 1);
        QVERIFY2(err.contains(QStringLiteral("не задан графический экран")), qPrintable(err));
    }

    // The driver preloaded into the program prints the price once the window is up, and ends it.
    void withoutArgumentsTheWindowStarts()
    {
        const QStringList shown = startDriven({});
        // The coefficient label comes first and the price last. If the run failed, startDriven()
        // returns a single string, and the count does not match.
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.constFirst().startsWith(QStringLiteral("Коэф.инфляции: ")), qPrintable(shown.constFirst()));
        QVERIFY2(shown.constLast().endsWith(QStringLiteral(" руб.")), qPrintable(shown.constLast()));
    }

    // As the desktop starts it for a file double-clicked: the window opens with it.
    void anEstimateFileOpensInTheWindow()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("кампус.smeta"));
        EstimateJob job;
        JobHeader header;
        header.number = QStringLiteral("7");
        // setHeader() returns the complaint as text, so an empty string means the header was
        // taken.
        QCOMPARE(job.setHeader(header), QString());
        QString why;
        QVERIFY2(WriteEstimateFile(path, job, &why), qPrintable(why));
        const QStringList shown = startDriven({path}, true);
        // Asking for the title adds a third line after the two that
        // withoutArgumentsTheWindowStarts() expects.
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.constLast(), QStringLiteral("кампус.smeta — Велонара"));
    }

private:
    // The program started with arguments and driven; what the driver printed.
    QStringList startDriven(const QStringList &arguments, bool title = false)
    {
        // An empty home and config folder keep the settings of whoever runs the tests out of the
        // result. The folder is removed when the function returns, after the program has ended.
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VELONARA_DRIVER));
        environment.insert(QStringLiteral("VELONARA_DRIVE_AREA"), QStringLiteral("100"));
        if (title)
            environment.insert(QStringLiteral("VELONARA_DRIVE_TITLE"), QStringLiteral("1"));
        // a sanitized program takes the sanitized driver after its runtime
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS"))
                                                               + QStringLiteral(":verify_asan_link_order=0"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELONARA_PROGRAM), arguments);
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
            return {QStringLiteral("the program did not end well: ")
                    + QString::fromLocal8Bit(program.readAllStandardError())};
        // Dropping empty parts removes the one after the final line break, so the size of the list
        // is the number of lines with text.
        return QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

// The test needs no window of its own, only an application object without a GUI, so it can run
// where there is no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
