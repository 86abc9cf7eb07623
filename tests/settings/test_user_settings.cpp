#include "user_settings.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// Sets an environment variable (none: unsets it) for the life of the object.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char *name, const QByteArray &value)
        : m_name(name), m_was(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (m_was)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_was;
    QByteArray m_before;
};

void row(const char *name, const char *xdgConfigHome, const char *home, const char *accountHome, const char *expected)
{
    QTest::newRow(name) << QString::fromUtf8(xdgConfigHome) << QString::fromUtf8(home) << QString::fromUtf8(accountHome)
                        << QString::fromUtf8(expected);
}

} // namespace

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
        QCOMPARE(UserSettingsPath(), expected + QStringLiteral("/Velonara/velonara.conf"));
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
