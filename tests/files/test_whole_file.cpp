/*
 * Checks that a save either replaces a file whole or leaves everything as it was and says why, and
 * also checks the names of unfinished saves and the making of folder paths. The failure test puts
 * a real obstacle in a temporary folder, lists the folder, tries to save and lists it again. Disk
 * obstacles need the right to mount, while the rights obstacle needs a user whom folder
 * permissions bind, so one run may skip some rows.
 */
#include "file_bytes.h"
#include "full_disk.h"
#include "system_files.h"
#include "whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first three need a small disk mounted over the folder; the others are made with ordinary
// folders and permissions.
enum class Obstacle { FullDisk, NearlyFullDisk, ReadOnlyDisk, NoFolder, FolderInTheWay, NoRights };

// Hidden entries are listed too, since an unfinished save has a hidden name and would otherwise go
// unnoticed. Sorting by name lets two listings be compared directly.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Drops the file type and keeps the permission bits with set-id and sticky. A file that cannot be
// examined gives 0, which matches none of the modes expected here.
mode_t permissionsOf(const QString &path)
{
    struct stat info {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

Q_DECLARE_METATYPE(Obstacle)

class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    // Whatever stops a save, the reason is the system's, in the same words
    // for every file the program writes; the old file stays as it was and
    // nothing of the new one is left beside it.
    void failureSaysWhy_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<QString>("why");
        QTest::newRow("full disk") << Obstacle::FullDisk << "на диске нет свободного места";
        // the disk takes part of the file before it refuses the rest
        QTest::newRow("nearly full disk") << Obstacle::NearlyFullDisk << "на диске нет свободного места";
        QTest::newRow("read-only disk") << Obstacle::ReadOnlyDisk << "диск доступен только для чтения";
        QTest::newRow("no folder") << Obstacle::NoFolder << "такой папки нет";
        QTest::newRow("folder in the way") << Obstacle::FolderInTheWay << "на месте файла находится папка";
        QTest::newRow("no rights") << Obstacle::NoRights << "нет прав на запись в эту папку";
    }

    // The order of preparation matters: the old file is written and the folder listed before the
    // disk is filled or closed to writing, because afterwards the old file could not be put there.
    void failureSaysWhy()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(QString, why);

        QTemporaryDir dir;
        const QString folder = dir.filePath("folder");
        QVERIFY(QDir().mkpath(folder));
        // Declared after dir, so it is destroyed first, while the folder it was set up on still
        // exists.
        std::optional<FullDisk> disk;
        if (obstacle == Obstacle::FullDisk || obstacle == Obstacle::NearlyFullDisk
            || obstacle == Obstacle::ReadOnlyDisk) {
            // Mounted before the old file is written, because a mount hides what the folder held
            // earlier.
            disk.emplace(folder);
            if (!disk->mounted())
                QSKIP("cannot mount a small tmpfs here (needs root and mount rights)");
        }
        QString path = folder + "/estimate.pdf";
        if (obstacle == Obstacle::NoFolder)
            path = folder + "/missing/estimate.pdf";
        if (obstacle == Obstacle::FolderInTheWay)
            QVERIFY(QDir(folder).mkdir("estimate.pdf"));
        else if (obstacle != Obstacle::NoFolder)
            writeBytes(path, "old");
        // Taken before the disk is filled, so the filler is not in this list and has to be removed
        // from the later one.
        const QStringList before = entriesOf(folder);
        if (obstacle == Obstacle::FullDisk)
            QVERIFY(disk->fill());
        // 8 KiB stay free for a save of 40 KiB, so writing starts well and fails partway.
        if (obstacle == Obstacle::NearlyFullDisk)
            QVERIFY(disk->fillLeaving(8 * 1024));
        if (obstacle == Obstacle::ReadOnlyDisk)
            QVERIFY(disk->makeReadOnly());
        if (obstacle == Obstacle::NoRights) {
            // Only the folder loses its write permission, not the old file. The save must fail all
            // the same, as it cannot put a new file there.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            // Root passes this check whatever the permission bits say, and then the obstacle does
            // not exist.
            if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
                QSKIP("the folder stays writable (running as root)");
        }

        QString whyNot;
        const bool written = WriteWholeFile(path, QByteArray(40 * 1024, 'n'), &whyNot);
        // Given back before the checks, because a failed check leaves the function at once and the
        // temporary folder could then not be emptied. On other rows it does no harm.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(whyNot, why);
        // These two obstacles stand where the old file would be, so there is no old content to
        // compare.
        if (obstacle != Obstacle::NoFolder && obstacle != Obstacle::FolderInTheWay)
            QCOMPARE(readBytes(path), QByteArray("old"));
        QStringList after = entriesOf(folder);
        after.removeAll("filler");
        QCOMPARE(after, before);
    }

    void replacesTheFileKeepingItsPermissions()
    {
        if (!UnixPermissions)
            QSKIP("this system keeps no Unix permissions");
        QTemporaryDir dir;
        const QString path = dir.filePath("K_inf.txt");
        writeBytes(path, "1,5\r\n");
        // Differs from the 0644 that a new file gets under umask 022, so permissions taken from
        // the umask instead of the old file would show.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        QString whyNot;
        QVERIFY2(WriteWholeFile(path, "2\r\n", &whyNot), qPrintable(whyNot));
        // The new text is shorter, 3 bytes against 5, so a leftover tail of the old one would
        // show.
        QCOMPARE(readBytes(path), QByteArray("2\r\n"));
        QCOMPARE(permissionsOf(path), mode_t(0640));
        QCOMPARE(entriesOf(dir.path()), QStringList{"K_inf.txt"});
    }

    // A new file gets what any program's new file gets under the user's umask.
    void newFileFollowsTheUmask()
    {
        if (!UnixPermissions)
            QSKIP("this system keeps no Unix permissions");
        QTemporaryDir dir;
        // The mask belongs to the whole process, so the old one is kept to be put back. A new file
        // usually asks for 0666, and 0666 without 022 is 0644; a private 0600 would fail the
        // check.
        const mode_t mask = ::umask(022);
        QVERIFY(WriteWholeFile(dir.filePath("new.odt"), "odt", nullptr));
        ::umask(mask);
        QCOMPARE(permissionsOf(dir.filePath("new.odt")), mode_t(0644));
    }

    // A name is the program's own only if the prefix is followed by exactly eight lowercase
    // letters or digits. The refused rows with the prefix each break one part of that rule.
    void unfinishedSaveNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("own");
        const QString prefix = UnfinishedSavePrefix;
        QTest::newRow("own") << prefix + "k3x9q0ab" << true;
        QTest::newRow("digits") << prefix + "01234567" << true;
        QTest::newRow("short") << prefix + "k3x9q0a" << false;
        QTest::newRow("long") << prefix + "k3x9q0abc" << false;
        QTest::newRow("capitals") << prefix + "K3x9q0ab" << false;
        QTest::newRow("other characters") << prefix + "k3x9q0a-" << false;
        // Cuts the first character off the prefix and leaves the rest of the name valid.
        QTest::newRow("not hidden") << prefix.mid(1) + "k3x9q0ab" << false;
        QTest::newRow("a backup") << "K_inf.txt.backup" << false;
    }

    void unfinishedSaveNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, own);
        QCOMPARE(IsUnfinishedSaveName(name), own);
    }

    void makeFolderPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("fileInTheWay");
        QTest::addColumn<QString>("why");
        QTest::newRow("nested") << "a/b/c" << false << QString();
        QTest::newRow("trailing separator") << "a/b/" << false << QString();
        QTest::newRow("there already") << "." << false << QString();
        QTest::newRow("file in the way") << "a/file" << true << "на месте папки находится файл";
        // Here the file stands in place of a parent folder, and the reason differs from the row
        // above, where it stands in place of the last folder.
        QTest::newRow("file on the way") << "a/file/b" << true << "такой папки нет";
    }

    void makeFolderPath()
    {
        QFETCH(QString, folder);
        QFETCH(bool, fileInTheWay);
        QFETCH(QString, why);
        QTemporaryDir dir;
        if (fileInTheWay) {
            QVERIFY(QDir(dir.path()).mkdir("a"));
            writeBytes(dir.filePath("a/file"), "x");
        }
        QString whyNot;
        // Result and reason go together: success leaves the reason empty, and failure fills it.
        QCOMPARE(MakeFolderPath(dir.filePath(folder), &whyNot), why.isEmpty());
        QCOMPARE(whyNot, why);
        if (why.isEmpty())
            QVERIFY(QFileInfo(dir.filePath(folder)).isDir());
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)
#include "test_whole_file.moc"
