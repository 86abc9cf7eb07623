#include "file_bytes.h"
#include "full_disk.h"
#include "settings_writer.h"
#include "system_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const QString Key = QStringLiteral("estimate/compiler");
const QString Value = QStringLiteral("Иванова");

bool write(const QString &path, QString *whyNot)
{
    const std::unique_ptr<QSettings> settings = OpenUserSettingsToWrite(path, whyNot, 1024);
    if (!settings)
        return false;
    settings->setValue(Key, Value);
    return SaveUserSettings(*settings, whyNot);
}

mode_t permissionsOf(const QString &path)
{
    struct stat info {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class TestSettingsWriter : public QObject
{
    Q_OBJECT

private slots:
    // The folders made on the way are the user's alone; the one that was
    // there keeps its permissions, and the value reads back.
    void madeFoldersAreTheUsersOnly()
    {
        if (!UnixPermissions)
            QSKIP("the folders' permissions are Unix's");
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString path = dir.filePath(QStringLiteral("config/velonara/velonara.conf"));
        QString why;
        QVERIFY2(write(path, &why), qPrintable(why));
        QCOMPARE(permissionsOf(dir.filePath(QStringLiteral("config"))), mode_t(0700));
        QCOMPARE(permissionsOf(dir.filePath(QStringLiteral("config/velonara"))), mode_t(0700));
        QCOMPARE(permissionsOf(dir.path()), mode_t(0755));
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(Key).toString(), Value);
    }

    // A file where the folder should be: nothing is written, and the notice
    // names the file and why its folder is not there.
    void folderTakenByAFile()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("velonara"));
        writeBytes(folder, "not a folder");
        const QString path = folder + QStringLiteral("/velonara.conf");
        QString why;
        QVERIFY(!write(path, &why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(path)), qPrintable(why));
        QVERIFY2(why.contains(QStringLiteral("на месте папки находится файл")), qPrintable(why));
        QCOMPARE(readBytes(folder), QByteArray("not a folder"));
    }

    // On a disk that takes no writes, whether the folder is there yet or
    // not, the writer says so rather than that it wrote.
    void readOnlyDisk_data()
    {
        QTest::addColumn<bool>("folderThere");
        QTest::addColumn<QString>("notice");
        QTest::newRow("folder there") << true << QStringLiteral("недоступен для записи");
        QTest::newRow("folder to be made") << false << QStringLiteral("диск доступен только для чтения");
    }
    void readOnlyDisk()
    {
        QFETCH(bool, folderThere);
        QFETCH(QString, notice);
        QTemporaryDir dir;
        FullDisk disk(dir.path());
        if (!disk.mounted())
            QSKIP("cannot mount a small tmpfs here (needs root and mount rights); read-only case not run");
        const QString folder = dir.filePath(QStringLiteral("velonara"));
        if (folderThere)
            QVERIFY(QDir().mkdir(folder));
        QVERIFY(disk.makeReadOnly());
        const QString path = folder + QStringLiteral("/velonara.conf");
        QString why;
        QVERIFY(!write(path, &why));
        QVERIFY2(why.contains(QDir::toNativeSeparators(path)), qPrintable(why));
        QVERIFY2(why.contains(notice), qPrintable(why));
    }
};

QTEST_APPLESS_MAIN(TestSettingsWriter)
#include "test_settings_writer.moc"
