/*
 * Checks which folder the coefficient file K_inf.txt is read from and saved to.
 * ChooseCoefficientLocation applies the rule to a given "writable" flag, while
 * CoefficientLocationFor finds that out by trying the folder; the resulting location is handed to
 * a CoefficientStore, which loads and saves by it. If the program folder takes new files it is the
 * user's own folder; otherwise the user's config folder is, with the program folder as a fallback
 * for reading. The tests use real temporary folders, and those that need a truly read-only one are
 * skipped where it cannot be made.
 */
#include "coefficient_location.h"
#include "coefficient_store.h"
#include "environment_variable.h"
#include "file_bytes.h"
#include "program_folder.h"
#include "russian_locale.h"
#include "system_files.h"
#include "user_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

Q_DECLARE_METATYPE(CoefficientStore::LoadStatus)

namespace {

// With the Russian decimal comma this loads as 1.5. Tests compare the file with these exact bytes
// to show that a save has left it alone.
const QByteArray AdministratorsValue("1,5\r\n");

// A program folder holding the administrator's K_inf.txt that the user
// cannot write, as under /usr. Root may write any folder it may enter, so
// for root it is a tmpfs mounted read-only; for anyone else, a folder
// without write permission. Never ready without Unix permissions.
class ReadOnlyProgramFolder
{
public:
    // Each early return or failed step leaves m_ready false, so a test must ask ready() before
    // relying on the folder.
    ReadOnlyProgramFolder()
    {
        const QString path = m_dir.path();
        if (!UnixPermissions)
            return;
        // Permission bits do not stop root, so a read-only mount is the only one of the two ways
        // that works for it.
        if (IsSuperuser()) {
            // execute() returns a negative number if the command cannot be started, so a system
            // without mount counts as a failure too.
            m_mounted =
                QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", path}) == 0;
            if (!m_mounted)
                return;
        }
        // The file has to be written while the folder still allows it, so this comes after the
        // mount, which would otherwise hide it, and before the folder is made read-only.
        writeBytes(path + QStringLiteral("/K_inf.txt"), AdministratorsValue);
        // If the remount fails, m_mounted stays true and the destructor still unmounts the tmpfs.
        if (m_mounted)
            m_ready = QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", path}) == 0;
        else
            m_ready = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    }
    // This body runs before m_dir is destroyed. The mount or the missing write permission must be
    // gone by then, or the temporary folder could not be removed.
    ~ReadOnlyProgramFolder()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_dir.path()});
        else
            QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool ready() const { return m_ready; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    // Kept apart from m_ready: this one says what has to be undone, the other whether the folder
    // can be used.
    bool m_mounted = false;
    bool m_ready = false;
};

} // namespace

class TestCoefficientLocation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(Russian); }

    void rule_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("userConfig");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<bool>("makeOwn");
        // An empty fallback means that there is no second place to read from. The user's config
        // folder is given here but plays no part.
        QTest::newRow("writable program folder") << true << "/home/u/.config/velonara/"
                                                 << "/opt/velonara/"
                                                 << "" << false;
        QTest::newRow("read-only program folder") << false << "/home/u/.config/velonara/"
                                                  << "/home/u/.config/velonara/"
                                                  << "/opt/velonara/" << true;
        // Without a home there is no better place, so the program folder stays the own folder
        // although it is read-only, and there is no folder to make.
        QTest::newRow("read-only program folder, no home") << false << ""
                                                           << "/opt/velonara/"
                                                           << "" << false;
    }

    void rule()
    {
        QFETCH(bool, writable);
        QFETCH(QString, userConfig);
        QFETCH(QString, own);
        QFETCH(QString, fallback);
        QFETCH(bool, makeOwn);
        // The rule works on the strings and the flag alone, so /opt/velonara/ need not exist.
        const CoefficientLocation location = ChooseCoefficientLocation("/opt/velonara/", writable, userConfig);
        QCOMPARE(location.ownFolder, own);
        QCOMPARE(location.fallbackFolder, fallback);
        QCOMPARE(location.makeOwnFolder, makeOwn);
    }

    // Found by making a file there, which leaves nothing behind; permission
    // bits alone would call a file in the folder's place writable.
    void folderTakesNewFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("takes");
        QTest::newRow("a writable folder") << "writable" << true;
        QTest::newRow("a read-only folder") << "read-only" << false;
        QTest::newRow("a file in the folder's place") << "file" << false;
        QTest::newRow("no such folder") << "missing" << false;
    }

    void folderTakesNewFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, takes);
        QTemporaryDir scratch;
        // Optional because making this folder may need a mount, and just one row wants it.
        // Declared here, it stays alive until the checks below are done.
        std::optional<ReadOnlyProgramFolder> readOnly;
        QString folder = scratch.path();
        if (kind == "read-only") {
            readOnly.emplace();
            if (!readOnly->ready())
                QSKIP("cannot make a read-only folder here (root needs mount rights)");
            folder = readOnly->path();
        } else if (kind == "file") {
            folder = scratch.filePath("velonara");
            writeBytes(folder, "not a folder");
            // Confirms the trap this row is about: the file itself does count as writable, yet no
            // new file can be made under its path.
            QVERIFY(QFileInfo(folder).isWritable());
        } else if (kind == "missing") {
            folder = scratch.filePath("missing");
        }
        // Hidden entries are listed as well, so a probe file left behind would show whatever its
        // name.
        const QStringList before =
            QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(FolderTakesNewFiles(folder), takes);
        QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        // The location built from the same folder must agree: it has no fallback exactly when the
        // folder takes new files.
        QCOMPARE(CoefficientLocationFor(folder, "/home/u/.config/velonara/").fallbackFolder.isEmpty(), takes);
    }

    // Here the program folder is the test's own, so the test relies on being run from a folder
    // that can be written.
    void runningProgramInAWritableFolderKeepsItsFileBesideIt()
    {
        const CoefficientLocation location = RunningProgramCoefficientLocation();
        QCOMPARE(location.ownFolder, AppFolder());
        QVERIFY(location.fallbackFolder.isEmpty());
    }

    // The user's own file, when there is one, is what loads, whatever it holds.
    void readOnlyProgramFolderLoads_data()
    {
        QTest::addColumn<QByteArray>("own"); // empty: no own file
        QTest::addColumn<CoefficientStore::LoadStatus>("status");
        QTest::addColumn<double>("kInf");
        QTest::addColumn<bool>("fromOwn");
        QTest::newRow("no own file: the administrator's value")
            << QByteArray() << CoefficientStore::LoadStatus::Loaded << 1.5 << false;
        QTest::newRow("own file") << QByteArray("1,25\r\n") << CoefficientStore::LoadStatus::Loaded << 1.25 << true;
        // A broken own file is not passed over in favour of the administrator's 1.5. The load
        // reports NotNumeric, the value is 0 and the path still names the own file.
        QTest::newRow("own file not a number")
            << QByteArray("abc\r\n") << CoefficientStore::LoadStatus::NotNumeric << 0.0 << true;
    }

    void readOnlyProgramFolderLoads()
    {
        QFETCH(QByteArray, own);
        QFETCH(CoefficientStore::LoadStatus, status);
        QFETCH(double, kInf);
        QFETCH(bool, fromOwn);
        ReadOnlyProgramFolder program;
        if (!program.ready())
            QSKIP("cannot make a read-only folder here (root needs mount rights; Wine enforces no permissions)");
        QTemporaryDir config;
        const QString configFolder = config.filePath("velonara");
        // Without an own file the config folder is not made either, so the first row also covers a
        // user who has no such folder.
        if (!own.isEmpty()) {
            QVERIFY(QDir().mkpath(configFolder));
            writeBytes(configFolder + "/K_inf.txt", own);
        }

        // The folders are passed without the closing slash that rule() uses, and the paths
        // expected below have exactly one slash before the file name, so both forms must work.
        CoefficientStore store(CoefficientLocationFor(program.path(), configFolder));
        QCOMPARE(store.Load_K_inf(Russian), status);
        QCOMPARE(store.K_inf(), kInf);
        QCOMPARE(store.filePath(), (fromOwn ? configFolder : program.path()) + "/K_inf.txt");
        // The save path is the user's file even when the value was loaded from the
        // administrator's.
        QCOMPARE(store.savePath(), configFolder + "/K_inf.txt");
    }

    // «Применить» writes the user's own file, in a config folder that a new
    // account does not have yet, with the same bytes; the administrator's
    // file stays as it is, and the next start reads the user's value.
    void readOnlyProgramFolderSavesTheUsersOwnFile()
    {
        ReadOnlyProgramFolder program;
        if (!program.ready())
            QSKIP("cannot make a read-only folder here (root needs mount rights; Wine enforces no permissions)");
        QTemporaryDir config;
        // Not created here on purpose: the save below has to make it.
        const QString configFolder = config.filePath("velonara");
        const CoefficientLocation location = CoefficientLocationFor(program.path(), configFolder);

        CoefficientStore store(location);
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Loaded);
        QString why;
        // The spaces around the number are dropped: "  2,5 " becomes the value 2.5 and the bytes
        // "2,5\r\n" in the file.
        QVERIFY2(store.Save_K_inf("  2,5 ", &why, Russian), qPrintable(why));
        QCOMPARE(store.K_inf(), 2.5);
        // After the load this path named the administrator's file; a successful save moves it to
        // the user's.
        QCOMPARE(store.filePath(), configFolder + "/K_inf.txt");
        QCOMPARE(readBytes(configFolder + "/K_inf.txt"), QByteArray("2,5\r\n"));
        QCOMPARE(readBytes(program.path() + "/K_inf.txt"), AdministratorsValue);
        // Also shows that the save left no temporary file in the program folder.
        QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"K_inf.txt"});

        // A second store with the same location stands for the next start. It must find 2.5 in the
        // own file before it turns to the fallback, which still says 1,5.
        CoefficientStore restarted(location);
        QCOMPARE(restarted.Load_K_inf(Russian), CoefficientStore::LoadStatus::Loaded);
        QCOMPARE(restarted.K_inf(), 2.5);
    }

    // A user of an earlier version has K_inf.txt in ~/.config/velonara/ and
    // the settings in ~/.config/Velonara/: the coefficient is still read
    // and saved where it was, and the settings join it in that one folder.
    void earlierUsersFilesEndInOneFolder()
    {
        if (!XdgUserFolders)
            QSKIP("this system's user folders are not the XDG ones");
        QTemporaryDir program;
        writeBytes(program.filePath("K_inf.txt"), AdministratorsValue);
        QTemporaryDir config;
        // Set before UserConfigFolder() and UserSettingsPath() are called, so that both resolve
        // inside the temporary folder and not in the real home.
        const EnvironmentVariable xdg("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const QString own = config.filePath("velonara/K_inf.txt");
        QVERIFY(QDir().mkpath(config.filePath("velonara")));
        writeBytes(own, "1,25\r\n");
        // The two folders differ only in the case of one letter, so this needs a file system that
        // tells them apart.
        QVERIFY(QDir().mkpath(config.filePath("Velonara")));
        writeBytes(config.filePath("Velonara/velonara.conf"), "[helpWindow]\npane=false\n");

        // "Not writable" is simply stated here, so no mount rights are needed. The program folder
        // can in fact be written, so the later check of its file shows that the store itself keeps
        // away from it.
        CoefficientStore store(ChooseCoefficientLocation(program.path(), false, UserConfigFolder()));
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Loaded);
        QCOMPARE(store.K_inf(), 1.25);
        QCOMPARE(store.filePath(), own);
        // Asking for the path is expected to bring the earlier settings along: the next check
        // reads the same bytes at the new place.
        QCOMPARE(UserSettingsPath(), config.filePath("velonara/velonara.conf"));
        QCOMPARE(readBytes(config.filePath("velonara/velonara.conf")), QByteArray("[helpWindow]\npane=false\n"));

        QString why;
        QVERIFY2(store.Save_K_inf("2", &why, Russian), qPrintable(why));
        QCOMPARE(readBytes(own), QByteArray("2\r\n"));
        QCOMPARE(readBytes(program.filePath("K_inf.txt")), AdministratorsValue);
        // The old folder is still there, and no third one has appeared.
        QCOMPARE(QDir(config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"Velonara", "velonara"}));
    }

    void noFileAnywhereNamesTheAdministratorsFile()
    {
        // The config folder exists but is empty, and the program folder has no file either. The
        // load reports Missing, names the administrator's path and creates nothing in the user's
        // folder.
        QTemporaryDir program;
        QTemporaryDir config;
        CoefficientStore store(ChooseCoefficientLocation(program.path(), false, config.path()));
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Missing);
        QCOMPARE(store.filePath(), program.filePath("K_inf.txt"));
        QVERIFY(!QFile::exists(config.filePath("K_inf.txt")));
    }

    // A config folder that cannot be made (a file in its place) fails the
    // save, naming it, and changes nothing.
    void saveWhereTheConfigFolderCannotBeMadeFails()
    {
        QTemporaryDir program;
        writeBytes(program.filePath("K_inf.txt"), AdministratorsValue);
        QTemporaryDir config;
        // A plain file under the folder's name stops it from being created even for root, so this
        // test needs no read-only folder.
        writeBytes(config.filePath("velonara"), "not a folder");
        CoefficientStore store(ChooseCoefficientLocation(program.path(), false, config.filePath("velonara")));
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Loaded);
        QString why;
        QVERIFY(!store.Save_K_inf("2", &why, Russian));
        // The message holds the path in the system's own notation, so the expected text is
        // converted to native separators first.
        QVERIFY2(why.contains(QDir::toNativeSeparators(config.filePath("velonara"))), qPrintable(why));
        // A failed save must not change the value in memory either: it is still the 1.5 that was
        // loaded, not the 2 that was asked for.
        QCOMPARE(store.K_inf(), 1.5);
        QCOMPARE(readBytes(program.filePath("K_inf.txt")), AdministratorsValue);
    }
};

QTEST_GUILESS_MAIN(TestCoefficientLocation)
#include "test_coefficient_location.moc"
