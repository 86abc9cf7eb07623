/*
 * Loads the windows module from several files and checks that each unusable one is refused with a
 * reason, then that the main window passes the reason on to the user. The refusal rows and the
 * menu test share one temporary folder, which also holds a named pipe for the whole run. The menu
 * test needs the module's usual place to be empty, which is checked before anything else runs.
 */
#include "main_window.h"
#include "running_program.h"
#include "system_files.h"
#include "windows_module_loader.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

// The windows module as the program loads it. No module lies beside
// this test, as none would beside a program installed without it.
class TestWindowsModuleLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UseProgramSettings();
        QVERIFY(m_dir.isValid());
        // A module at this place would make the menu items open real windows, and the test of the
        // missing module would prove nothing.
        QVERIFY(!QFile::exists(WindowsModulePath()));
    }

    void loadsTheProgramsModule()
    {
        // When loading fails, windows is null and failure holds the reason, which the next check
        // prints.
        const LoadedWindowsModule module = LoadWindowsModule(QStringLiteral(WINDOWS_MODULE));
        QVERIFY2(module.windows, qPrintable(module.failure));
        QVERIFY(module.windows->showReference && module.windows->runEstimateDocument);
    }

    void refusesWhatItCannotUse_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("failure");
        const QString folder = m_dir.path();
        // Made in the data function so that the file exists for the rows. It is closed, and its
        // text written out, when this function ends, before the first row runs.
        QFile text(folder + QStringLiteral("/text.so"));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a library\n") > 0);
        QVERIFY(QDir(folder).mkdir(QStringLiteral("folder.so")));

        QTest::newRow("missing") << folder + QStringLiteral("/missing.so") << QStringLiteral("файл не найден");
        QTest::newRow("a folder") << folder + QStringLiteral("/folder.so") << QStringLiteral("это не обычный файл");
        QTest::newRow("a pipe") << m_pipePath << QStringLiteral("это не обычный файл");
        // An empty reason here means that any reason will do, as long as there is one: the
        // system's wording may differ.
        QTest::newRow("not a library") << text.fileName() << QString(); // the loader's own reason
        QTest::newRow("no entry point") << QStringLiteral(NO_ENTRY_MODULE)
                                        << QStringLiteral("в файле нет окон программы");
        QTest::newRow("another build") << QStringLiteral(OTHER_BUILD_MODULE)
                                       << QStringLiteral("файл от другой версии программы");
    }

    void refusesWhatItCannotUse()
    {
        QFETCH(QString, path);
        QFETCH(QString, failure);
        // Without the pipe in place its row would test a missing file instead.
        QVERIFY(m_pipe.ready());
        const LoadedWindowsModule module = LoadWindowsModule(path);
        QVERIFY(!module.windows);
        QVERIFY(!module.failure.isEmpty());
        if (!failure.isEmpty())
            QCOMPARE(module.failure, failure);
    }

    // Without its module the program still runs: the menu item tells why
    // nothing opens, each time it is chosen.
    void aMissingModuleIsNoticed_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("reference") << QStringLiteral("mnuHelp");
        QTest::newRow("estimate") << QStringLiteral("mnuSmeta");
    }

    void aMissingModuleIsNoticed()
    {
        QFETCH(QString, item);
        CoefficientStore store(m_dir.path());
        MainWindow window(store, MenuWindowsFromModule());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ModalBoxes boxes;
        // Twice, so that a failure remembered from the first try cannot keep the second from being
        // reported.
        for (int time = 0; time < 2; ++time) {
            QString title, text;
            // The answer is arranged before the trigger, because the box is modal and trigger()
            // comes back only once it is closed.
            boxes.expect(ModalBoxes::clickOk(&title, &text));
            window.findChild<QAction *>(item)->trigger();
            QCOMPARE(boxes.answered(), time + 1);
            QCOMPARE(title, QStringLiteral("Внимание !!!"));
            QCOMPARE(text, QStringLiteral("Окно не открыто: не загружается часть программы «%1».\n"
                                          "Причина: файл не найден.\nПереустановите программу.")
                               .arg(WindowsModulePath()));
        }
        // The one visible window left is the main window: the failed attempts left nothing open
        // behind them.
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(), [](const QWidget *shown) { return shown->isVisible(); }),
                 1);
        QVERIFY(boxes.unexpected().isEmpty());
    }

private:
    // Members are built in the order they are declared: the folder first, then the path inside it,
    // then the pipe at that path. They go in reverse, the pipe before its folder.
    QTemporaryDir m_dir;
    QString m_pipePath = m_dir.path() + QStringLiteral("/pipe.so");
    FifoWithALine m_pipe{m_pipePath};
};

QTEST_MAIN(TestWindowsModuleLoader)
#include "test_windows_module_loader.moc"
