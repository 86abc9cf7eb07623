#include "environment_variable.h"
#include "file_bytes.h"
#include "user_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray EarlierSettings("[estimate]\ncompiler=Иванова\n");

// What an earlier version may have left where it kept the settings file.
enum class Earlier { None, File, UnreadableLine, Link, Fifo, TooLarge };

void makeEarlier(Earlier kind, const QString &path, const QString &linkTarget)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    switch (kind) {
    case Earlier::None:
        break;
    case Earlier::File:
        writeBytes(path, EarlierSettings);
        break;
    case Earlier::UnreadableLine:
        writeBytes(path, EarlierSettings + "notes in the margin\n");
        break;
    case Earlier::Link:
        writeBytes(linkTarget, EarlierSettings);
        QVERIFY(QFile::link(linkTarget, path));
        break;
    case Earlier::Fifo:
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        break;
    case Earlier::TooLarge:
        writeBytes(path, EarlierSettings + "; " + QByteArray(LargestSettingsFile, 'x') + "\n");
        break;
    }
}

void row(const char *name, const char *xdgConfigHome, const char *home, const char *accountHome, const char *expected)
{
    QTest::newRow(name) << QString::fromUtf8(xdgConfigHome) << QString::fromUtf8(home) << QString::fromUtf8(accountHome)
                        << QString::fromUtf8(expected);
}

} // namespace

Q_DECLARE_METATYPE(Earlier)

class TestUserSettings : public QObject
{
    Q_OBJECT

private slots:
    void configHome_data()
    {
        QTest::addColumn<QString>("xdgConfigHome");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("accountHome");
        QTest::addColumn<QString>("expected");
        row("XDG_CONFIG_HOME", "/tmp/cfg/", "/home/u", "/home/u", "/tmp/cfg");
        row("home", "", "/home/u", "/home/a", "/home/u/.config");
        row("relative XDG_CONFIG_HOME, ignored", "cfg", "/home/u", "/home/a", "/home/u/.config");
        row("HOME unset: the account's home", "", "", "/home/a", "/home/a/.config");
        row("HOME relative: the account's home", "", "u", "/home/a", "/home/a/.config");
        row("home is the root", "", "/", "/home/a", "/.config");
        row("no home at all: none", "", "", "", "");
    }

    void configHome()
    {
        QFETCH(QString, xdgConfigHome);
        QFETCH(QString, home);
        QFETCH(QString, accountHome);
        QFETCH(QString, expected);
        QCOMPARE(ConfigHomeFrom(xdgConfigHome, home, accountHome), expected);
    }

    // Started with no HOME (as from some service managers), the program
    // keeps its settings in the account's home, not in //.config.
    void withoutHomeTheAccountsHomeIsUsed()
    {
        const passwd *account = ::getpwuid(::geteuid());
        if (!account || !account->pw_dir || account->pw_dir[0] != '/')
            QSKIP("this account has no home folder in the password database");
        const EnvironmentVariable xdg("XDG_CONFIG_HOME", QByteArray());
        const EnvironmentVariable home("HOME", QByteArray());
        const QString expected = QDir::cleanPath(QFile::decodeName(account->pw_dir) + QStringLiteral("/.config"));
        // The folder, not the settings path, which would carry over a file in this account's real home.
        QCOMPARE(UserConfigFolder(), expected + QStringLiteral("/velonara/"));
    }

    void userConfigFolder_data()
    {
        QTest::addColumn<QByteArray>("xdgConfigHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("set") << QByteArray("/tmp/cfg") << "/tmp/cfg/velonara/";
        QTest::newRow("unset") << QByteArray() << QDir::homePath() + "/.config/velonara/";
        QTest::newRow("relative, ignored") << QByteArray("cfg") << QDir::homePath() + "/.config/velonara/";
    }

    void userConfigFolder()
    {
        QFETCH(QByteArray, xdgConfigHome);
        QFETCH(QString, expected);
        const EnvironmentVariable xdg("XDG_CONFIG_HOME", xdgConfigHome);
        QCOMPARE(UserConfigFolder(), expected);
    }

    void userCacheFolder_data()
    {
        QTest::addColumn<QByteArray>("xdgCacheHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("set") << QByteArray("/tmp/cache/") << "/tmp/cache/velonara/";
        QTest::newRow("unset") << QByteArray() << QDir::homePath() + "/.cache/velonara/";
        QTest::newRow("relative, ignored") << QByteArray("cache") << QDir::homePath() + "/.cache/velonara/";
    }

    void userCacheFolder()
    {
        QFETCH(QByteArray, xdgCacheHome);
        QFETCH(QString, expected);
        const EnvironmentVariable xdg("XDG_CACHE_HOME", xdgCacheHome);
        QCOMPARE(UserCacheFolder(), expected);
        QCOMPARE(CacheHomeFrom({}, {}, QStringLiteral("/home/a")), QStringLiteral("/home/a/.cache"));
    }

    // The settings are kept in the one folder of the user's files, whose
    // name is said once; an earlier version's file there, in
    // ~/.config/Velonara/, is carried over and left as it was.
    void settingsAreKeptInTheUsersFolder()
    {
        QTemporaryDir config;
        const EnvironmentVariable xdg("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        QCOMPARE(UserSettingsPath(), UserConfigFolder() + QStringLiteral("velonara.conf"));
        QVERIFY(!QFileInfo::exists(UserSettingsPath()));

        const QString earlier = config.filePath(QStringLiteral("Velonara/velonara.conf"));
        makeEarlier(Earlier::File, earlier, {});
        const QString path = UserSettingsPath();
        QCOMPARE(path, config.filePath(QStringLiteral("velonara/velonara.conf")));
        QString problem;
        const std::unique_ptr<QSettings> settings = OpenUserSettings(path, &problem);
        QVERIFY2(settings, qPrintable(problem));
        QCOMPARE(settings->value(QStringLiteral("estimate/compiler")).toString(), QStringLiteral("Иванова"));
        QCOMPARE(readBytes(earlier), EarlierSettings);
    }

    // While the user's folder holds no settings file, a readable earlier one
    // is copied there byte for byte and the copy is used; one the program
    // would not read stays the one used, so that opening it names it, and
    // nothing is copied. The earlier file is never changed.
    void earlierSettingsCarryOver_data()
    {
        QTest::addColumn<Earlier>("earlier");
        QTest::addColumn<bool>("copied");
        QTest::newRow("none") << Earlier::None << false;
        QTest::newRow("a settings file") << Earlier::File << true;
        QTest::newRow("a line it cannot take") << Earlier::UnreadableLine << false;
        QTest::newRow("a link") << Earlier::Link << false;
        QTest::newRow("a FIFO") << Earlier::Fifo << false;
        QTest::newRow("larger than a settings file") << Earlier::TooLarge << false;
    }

    void earlierSettingsCarryOver()
    {
        QFETCH(Earlier, earlier);
        QFETCH(bool, copied);
        QTemporaryDir config;
        const QString path = config.filePath(QStringLiteral("velonara/velonara.conf"));
        const QString earlierPath = config.filePath(QStringLiteral("Velonara/velonara.conf"));
        makeEarlier(earlier, earlierPath, config.filePath(QStringLiteral("notes.txt")));
        const QFileInfo before(earlierPath);
        const QByteArray earlierBytes = before.isFile() && !before.isSymLink() ? readBytes(earlierPath) : QByteArray();

        const QString used = CarryOverSettings(path, earlierPath);
        QCOMPARE(used, earlier == Earlier::None || copied ? path : earlierPath);
        QCOMPARE(QFileInfo::exists(path), copied);
        if (copied)
            QCOMPARE(readBytes(path), EarlierSettings);
        if (!earlierBytes.isEmpty())
            QCOMPARE(readBytes(earlierPath), earlierBytes);
        if (earlier == Earlier::Link)
            QVERIFY(QFileInfo(earlierPath).isSymLink());
        if (earlier == Earlier::Fifo)
            QVERIFY(!QFileInfo(earlierPath).isFile() && QFileInfo::exists(earlierPath));
    }

    // Anything at the settings path, even what cannot be read there, is the
    // file in use: it is named when opened, and the earlier file is not read.
    void settingsPathHoldingAnythingIsUsed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a file") << "file";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a link leading nowhere") << "dangling link";
    }

    void settingsPathHoldingAnythingIsUsed()
    {
        QFETCH(QString, kind);
        QTemporaryDir config;
        const QString path = config.filePath(QStringLiteral("velonara/velonara.conf"));
        const QString earlierPath = config.filePath(QStringLiteral("Velonara/velonara.conf"));
        makeEarlier(Earlier::File, earlierPath, {});
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (kind == "file")
            writeBytes(path, "[estimate]\ncompiler=Petrova\n");
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(QFile::link(config.filePath(QStringLiteral("gone")), path));

        QCOMPARE(CarryOverSettings(path, earlierPath), path);
        if (kind == "file")
            QCOMPARE(readBytes(path), QByteArray("[estimate]\ncompiler=Petrova\n"));
        QCOMPARE(readBytes(earlierPath), EarlierSettings);
    }

    // A user's folder that cannot be made (a file in its place) leaves the
    // earlier file in use, read and written where it is: nothing is lost.
    void earlierSettingsStayInUseWhenTheCopyFails()
    {
        QTemporaryDir config;
        writeBytes(config.filePath(QStringLiteral("velonara")), "not a folder");
        const QString earlierPath = config.filePath(QStringLiteral("Velonara/velonara.conf"));
        makeEarlier(Earlier::File, earlierPath, {});
        QCOMPARE(CarryOverSettings(config.filePath(QStringLiteral("velonara/velonara.conf")), earlierPath),
                 earlierPath);
        QCOMPARE(readBytes(earlierPath), EarlierSettings);
    }

    void withoutAnyHomeNoSettingsAreKept()
    {
        QString problem;
        QVERIFY(!OpenUserSettings(QString(), &problem));
        QVERIFY2(problem.contains(QStringLiteral("домашняя папка")), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(TestUserSettings)
#include "test_user_settings.moc"
