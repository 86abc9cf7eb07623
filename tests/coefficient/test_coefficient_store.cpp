/*
 * Exercises the store that keeps one number on the first line of K_inf.txt: loading it, saving it
 * and showing it in a label. A typical test builds a store on its own temporary folder, plants
 * bytes there, calls Load_K_inf or Save_K_inf, then checks the returned status together with the
 * number K_inf() holds and the bytes left on disk. A second store opened on the same folder plays
 * the next start of the program. Cases that need symbolic links, FIFOs, root rights or a mountable
 * disk are skipped or left out where the system lacks them.
 */
#include "coefficient_store.h"
#include "file_bytes.h"
#include "first_line.h"
#include "full_disk.h"
#include "russian_locale.h"
#include "system_files.h"
#include "whole_file.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

// Lets a LoadStatus travel through a test table: addColumn, the row values and QFETCH store it as
// a QVariant, which needs the type declared as a metatype.
Q_DECLARE_METATYPE(CoefficientStore::LoadStatus)

namespace {

// The locales a coefficient file may be written and read under.
const QList<QLocale> FileLocales = {Russian, QLocale(QLocale::English, QLocale::UnitedStates),
                                    QLocale(QLocale::German, QLocale::Germany),
                                    QLocale(QLocale::French, QLocale::France), QLocale::c()};

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. QFETCH finds a value by its column name, so a renamed column must be renamed in both
// places, and each streamed value must have exactly its column's type.
class TestCoefficientStore : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests and fixes the default locale, so code that builds a plain
    // QLocale() gives the same result on any machine.
    void initTestCase() { QLocale::setDefault(Russian); }

    void trailingSeparator_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder") << "/opt/calc"
                                << "/opt/calc/";
        QTest::newRow("root") << "/"
                              << "/";
        QTest::newRow("drive root") << "C:/"
                                    << "C:/";
        QTest::newRow("drive root, backslash") << "C:\\"
                                               << "C:\\";
        QTest::newRow("drive folder") << "C:/Calc"
                                      << "C:/Calc/";
    }

    void trailingSeparator()
    {
        QFETCH(QString, dir);
        QFETCH(QString, expected);
        QCOMPARE(WithTrailingSeparator(dir), expected);
        // The store must build its path by the same rule, "/opt/calc" giving
        // "/opt/calc/K_inf.txt". Nothing is opened here, so the folders in the table need not
        // exist.
        QCOMPARE(CoefficientStore(dir).filePath(), expected + "K_inf.txt");
    }

    void appFolderIsTheProgramsFolder() { QCOMPARE(AppFolder(), QCoreApplication::applicationDirPath() + '/'); }

    // Crosses 17 file contents with the five locales, 85 rows in all. "1,000" must load as 1.0
    // even under US English, where a comma normally groups digits, because a file written under
    // one locale may be read under another. A text holding both signs, such as "1.000,5", is
    // refused instead of guessed at. The line of 1048576 digits has no break and counts as
    // Unreadable, not as NotNumeric: it is turned down for its length before its digits matter.
    void load_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<CoefficientStore::LoadStatus>("status");
        QTest::addColumn<double>("kInf");
        using S = CoefficientStore::LoadStatus;
        struct Row {
            const char *name;
            QByteArray content;
            S status;
            double kInf;
        };
        // The program writes no grouping to the file, so ',' and '.' are both
        // decimal under every locale.
        const Row rows[] = {
            {"CR LF, line 2 ignored", "1,15\r\nanything", S::Loaded, 1.15},
            {"LF alone", "1,15\nx", S::Loaded, 1.15},
            {"CR alone", "1,15\rx", S::Loaded, 1.15},
            {"no line break", "1,15", S::Loaded, 1.15},
            {"blanks", " 2 \r\n", S::Loaded, 2.0},
            {"dot", "1.5\r\n", S::Loaded, 1.5},
            {"as typed", "1,250\r\n", S::Loaded, 1.25},
            {"comma after three digits", "1,000\r\n", S::Loaded, 1.0},
            {"dot after three digits", "1.000\r\n", S::Loaded, 1.0},
            {"signed, exponent", "-1,5e1\r\n", S::Loaded, -15.0},
            {"comma and dot", "1.000,5\r\n", S::NotNumeric, 0.0},
            {"grouped with blank", "1 000\r\n", S::NotNumeric, 0.0},
            {"empty file", "", S::NotNumeric, 0.0},
            {"empty line 1", "\r\n1,5\r\n", S::NotNumeric, 0.0},
            {"word", "abc\r\n", S::NotNumeric, 0.0},
            {"binary", QByteArray("\x00\xff\x01\x7f", 4), S::NotNumeric, 0.0},
            {"huge line", QByteArray(1 << 20, '1'), S::Unreadable, 0.0},
        };
        for (const QLocale &locale : FileLocales) {
            for (const Row &row : rows) {
                // The locale name is part of the row name, so a failure tells which of the five
                // runs broke.
                QTest::addRow("%s, %s", row.name, qPrintable(locale.name()))
                    << locale << row.content << row.status << row.kInf;
            }
        }
    }

    void load()
    {
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, content);
        QFETCH(CoefficientStore::LoadStatus, status);
        QFETCH(double, kInf);

        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        writeBytes(store.filePath(), content);
        // The store is new, so after a failed load the expected 0.0 is the value it started with.
        // The status has to be checked as well, since 0.0 alone would not tell a failure from a
        // file that says 0.
        QCOMPARE(store.Load_K_inf(locale), status);
        QCOMPARE(store.K_inf(), kInf);
        QCOMPARE(readBytes(store.filePath()), content); // loading never writes
    }

    void loadMissingCreatesNothing()
    {
        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Missing);
        QCOMPARE(store.K_inf(), 0.0);
        QVERIFY(!QFile::exists(store.filePath()));
    }

    // A folder named K_inf.txt exists but cannot be read as a file, which must be told apart from
    // Missing.
    void loadUnopenable()
    {
        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        QVERIFY(QDir(dir.path()).mkdir("K_inf.txt"));
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Unreadable);
        QCOMPARE(store.K_inf(), 0.0);
    }

    // Opening a FIFO for reading would wait for a writer: start-up must not.
    void loadFifoIsUnreadable()
    {
        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        if (!FifosInFolders)
            QSKIP("this system keeps no FIFO in a folder");
        FifoWithALine fifo(store.filePath());
        QVERIFY(fifo.ready());
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Unreadable);
        QCOMPARE(store.K_inf(), 0.0);
    }

    // The link itself is there but its target is not, so the load must judge by what the link
    // leads to and report Missing, not Unreadable.
    void loadDanglingLinkIsMissing()
    {
        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        if (!SymbolicLinks)
            QSKIP("this system makes no symbolic link");
        QVERIFY(QFile::link(dir.filePath("nowhere"), store.filePath()));
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Missing);
    }

    // Guards the bound on reading: a file without a line break must not be pulled into memory
    // whole. With a limit of 100, the reader may take at most one byte more, enough to see that
    // the line goes on, so the position stays at 101 or below out of 100000.
    void firstLineReadsNoMoreThanItNeeds()
    {
        QByteArray data(100000, 'x');
        QBuffer buffer(&data);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(ReadFirstLine(buffer, 100), std::nullopt);
        QVERIFY(buffer.pos() <= 101);

        // The limit counts the line without its break: 100 digits followed by CR LF are 102 bytes,
        // yet the line still fits and comes back without the break.
        QByteArray exact = QByteArray(100, '7') + "\r\n";
        QBuffer exactBuffer(&exact);
        QVERIFY(exactBuffer.open(QIODevice::ReadOnly));
        QCOMPARE(ReadFirstLine(exactBuffer, 100), std::optional(QByteArray(100, '7')));
    }

    void save_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<double>("kInf");
        QTest::newRow("blanks trimmed") << "  2 " << QByteArray("2\r\n") << 2.0;
        QTest::newRow("stored as typed") << "1,250" << QByteArray("1,250\r\n") << 1.25;
        QTest::newRow("comma") << " 1,3 " << QByteArray("1,3\r\n") << 1.3;
    }

    // The old content is longer than the new and has a second line, so comparing all the bytes
    // shows that a save replaces the whole file and leaves no tail of the old text.
    void save()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        QFETCH(double, kInf);

        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        writeBytes(store.filePath(), "9,99999 and a much longer old content\r\nline 2\r\n");
        // The second argument receives the reason for a failure and may be null when the caller
        // does not want it; saveOverADirectoryFails passes null to a save that does fail.
        QVERIFY(store.Save_K_inf(typed, nullptr, Russian));
        QCOMPARE(readBytes(store.filePath()), written);
        QCOMPARE(store.K_inf(), kInf);

        // A fresh store has no number in memory, so what it reports can only come from the file.
        CoefficientStore restarted(dir.path());
        QCOMPARE(restarted.Load_K_inf(Russian), CoefficientStore::LoadStatus::Loaded);
        QCOMPARE(restarted.K_inf(), kInf);
    }

    // Whatever a save writes, the next start reads back as the same value,
    // under whichever of the locales it runs.
    void saveReadsBack_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("kInf");
        QTest::addColumn<bool>("underEveryLocale");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
        QTest::newRow("comma") << Russian << "1,25" << 1.25 << true;
        QTest::newRow("dot typed under ru") << Russian << "1.25" << 1.25 << true;
        QTest::newRow("dot typed under en") << english << "1.25" << 1.25 << true;
        QTest::newRow("comma typed under de") << german << "1,000" << 1.0 << true;
        QTest::newRow("C") << QLocale::c() << "0.5" << 0.5 << true;
        QTest::newRow("signs and exponent") << Russian << "-1,5E-2" << -0.015 << true;
        QTest::newRow("plus") << english << "+2" << 2.0 << true;
        QTest::newRow("the locale's own minus") << swedish << QStringLiteral("\u22121,5") << -1.5 << false;
        QTest::newRow("leading zeros") << Russian << "0001" << 1.0 << true;
        // The two ends of the double range: text that overflowed to infinity or was flushed to
        // zero on the way would no longer compare equal to the expected value.
        QTest::newRow("largest double") << Russian << "1,7976931348623157e308" << std::numeric_limits<double>::max()
                                        << true;
        QTest::newRow("subnormal") << Russian << "4e-320" << 4e-320 << true;
        // "1," takes two bytes, so MaxFirstLineBytes - 2 zeros make a line of exactly the limit,
        // which must still be accepted. The row with one zero more is in
        // saveRefusesWhatWouldNotReadBack_data.
        QTest::newRow("longest line") << Russian << "1," + QString(int(MaxFirstLineBytes) - 2, u'0') << 1.0 << true;
    }

    void saveReadsBack()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(double, kInf);
        QFETCH(bool, underEveryLocale);

        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        QString why;
        QVERIFY2(store.Save_K_inf(typed, &why, locale), qPrintable(why));
        QCOMPARE(store.K_inf(), kInf);
        // A sign only the locale has is read back under that locale alone.
        for (const QLocale &readUnder : underEveryLocale ? FileLocales + QList<QLocale>{locale} : QList{locale}) {
            CoefficientStore restarted(dir.path());
            QCOMPARE(restarted.Load_K_inf(readUnder), CoefficientStore::LoadStatus::Loaded);
            QCOMPARE(restarted.K_inf(), kInf);
        }
    }

    // A line the loader would not read as the same value is never written:
    // the old file and the old K_inf stay.
    void saveRefusesWhatWouldNotReadBack_data()
    {
        QTest::addColumn<QString>("typed");
        // The value is simply 1, so the number is not the trouble here; the line is too long for
        // the loader to take back.
        QTest::newRow("1, and 5000 zeros") << "1," + QString(5000, u'0');
        QTest::newRow("one byte over the line limit") << "1," + QString(int(MaxFirstLineBytes) - 1, u'0');
        QTest::newRow("not a number") << "abc";
        QTest::newRow("line break inside") << "1\n2";
        QTest::newRow("empty") << "";
    }

    void saveRefusesWhatWouldNotReadBack()
    {
        QFETCH(QString, typed);

        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        const QByteArray old("1,5\r\n");
        writeBytes(store.filePath(), old);
        // Loading first gives the store a known 1.5, so the check further down can tell a kept
        // value from one that was reset to 0.
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Loaded);
        QString why;
        QVERIFY(!store.Save_K_inf(typed, &why, Russian));
        // The reason is compared word for word, so a change to the message in the store needs the
        // same change here.
        QCOMPARE(why, QStringLiteral("такую запись программа не прочитала бы обратно как то же число"));
        QCOMPARE(readBytes(store.filePath()), old);
        QCOMPARE(store.K_inf(), 1.5);
        // Hidden and system entries are listed too, so an unfinished file left by the refused save
        // would show up whatever its name or attributes.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"K_inf.txt"});
    }

    // A save killed midway leaves the program's own unfinished file. The next
    // save removes those the program can tell it made: its own name, a plain
    // file of this user's, untouched for over a minute. Whatever else stands
    // beside the coefficient file may be the user's, and stays.
    void saveRemovesOnlyItsOwnOldLeftovers()
    {
        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        // Three ages around the one-minute limit: an hour and 90 seconds are past it, 30 seconds
        // is not. A young file may belong to a save still running in another copy of the program,
        // so it has to stay.
        const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
        const QDateTime minuteAndAHalf = QDateTime::currentDateTimeUtc().addSecs(-90);
        const QDateTime halfAMinute = QDateTime::currentDateTimeUtc().addSecs(-30);
        auto plant = [&](const QString &name, const QDateTime &when) {
            writeBytes(dir.filePath(name), "0,9");
            QVERIFY(SetModifiedTime(dir.filePath(name), when));
        };
        const QString own = UnfinishedSavePrefix;
        plant(own + "k3x9q0ab", old);
        plant(own + "00000000", minuteAndAHalf);
        plant(own + "freshone", halfAMinute);
        // the user's own files, some of them named as older versions' or
        // other programs' temporary files are
        const QStringList usersFiles = {"K_inf.txt.backup", "K_inf.txt.before", "K_inf.txt.AbCdEf",
                                        "K_inf.txt.bak",    "K_inf.txt~",       own + "k3x9q0a",
                                        own + "k3x9q0abc",  own + "K3X9Q0AZ",   own.mid(1) + "k3x9q0ab"};
        for (const QString &name : usersFiles)
            plant(name, old);
        plant("target", old);
        // This folder, and the link, the FIFO and the other user's file below, bear a fitting name
        // with eight characters after the prefix and are given an old time. Just one thing
        // protects each of them, its kind or its owner, so a dropped check shows up as a missing
        // entry.
        QVERIFY(QDir(dir.path()).mkdir(own + "afolder0"));
        QVERIFY(SetModifiedTime(dir.filePath(own + "afolder0"), old));
        QStringList kept = usersFiles;
        kept << "K_inf.txt" << own + "freshone"
             << "target" << own + "afolder0";
        if (SymbolicLinks) {
            QVERIFY(QFile::link(dir.filePath("target"), dir.filePath(own + "linkedto")));
            QVERIFY(SetModifiedTime(dir.filePath(own + "linkedto"), old));
            kept << own + "linkedto";
        }
        if (FifosInFolders) {
            QVERIFY(MakeFifo(dir.filePath(own + "apipe000")));
            QVERIFY(SetModifiedTime(dir.filePath(own + "apipe000"), old));
            kept << own + "apipe000";
        }
        // another user's file is theirs, whatever its name (only root can plant one)
        if (IsSuperuser()) {
            plant(own + "notmine0", old);
            QVERIFY(GiveToAnotherUser(dir.filePath(own + "notmine0")));
            kept << own + "notmine0";
        }

        QVERIFY(store.Save_K_inf("2", nullptr, Russian));

        // Both lists must be in the same order to compare equal. QDir::System matters as well:
        // without it a FIFO would not be listed on Unix. The two planted names missing from kept,
        // ending in k3x9q0ab and 00000000, are the ones the save must have removed.
        kept.sort();
        QCOMPARE(QDir(dir.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                 kept);
        for (const QString &name : usersFiles)
            QCOMPARE(readBytes(dir.filePath(name)), QByteArray("0,9"));
        // If the cleanup or the save had followed the planted link, this is the file that would
        // have suffered.
        QCOMPARE(readBytes(dir.filePath("target")), QByteArray("0,9"));
    }

    // K_inf.txt links to a user's document elsewhere: the save writes there,
    // and of what is beside that document only the program's own leftovers go.
    void saveThroughALinkLeavesTheUsersFilesBesideItsTarget()
    {
        QTemporaryDir program;
        QTemporaryDir documents;
        const QString target = documents.filePath("report.txt");
        writeBytes(target, "1\r\n");
        if (!SymbolicLinks)
            QSKIP("this system makes no symbolic link");
        QVERIFY(QFile::link(target, program.filePath("K_inf.txt")));
        const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-3600);
        const QStringList usersFiles = {"report.txt.backup", "report.txt.drafts", "report.txt.AbCdEf"};
        for (const QString &name : usersFiles) {
            writeBytes(documents.filePath(name), "keep");
            QVERIFY(SetModifiedTime(documents.filePath(name), old));
        }
        // The leftover is planted beside the link's target, not beside the link, because the save
        // works in the target's folder and has to clean up there.
        const QString leftover = documents.filePath(UnfinishedSavePrefix + QStringLiteral("k3x9q0ab"));
        writeBytes(leftover, "0,9");
        QVERIFY(SetModifiedTime(leftover, old));

        CoefficientStore store(program.path());
        QVERIFY(store.Save_K_inf("2", nullptr, Russian));

        QVERIFY(!QFile::exists(leftover));
        for (const QString &name : usersFiles)
            QCOMPARE(readBytes(documents.filePath(name)), QByteArray("keep"));
        // Replacing the link by a plain file would also make the next load succeed, but the user's
        // document would silently stop being updated. So the link must survive and the new bytes
        // must be in its target.
        QVERIFY(QFileInfo(program.filePath("K_inf.txt")).isSymLink());
        QCOMPARE(readBytes(target), QByteArray("2\r\n"));
    }

    void saveCreatesTheFile()
    {
        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        QVERIFY(store.Save_K_inf("1", nullptr, Russian));
        QCOMPARE(readBytes(store.filePath()), QByteArray("1\r\n"));
    }

    // The store does not create folders. The failed save must give its reason and leave K_inf() at
    // the starting 0.0, not at the 2 that was typed.
    void saveToMissingFolderFails()
    {
        QTemporaryDir dir;
        CoefficientStore store(dir.filePath("no/such/folder"));
        QString why;
        QVERIFY(!store.Save_K_inf("2", &why, Russian));
        QCOMPARE(why, QStringLiteral("такой папки нет"));
        QCOMPARE(store.K_inf(), 0.0);
    }

    void saveOverADirectoryFails()
    {
        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        writeBytes(store.filePath(), "1,5\r\n");
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Loaded);
        // The file is swapped for a folder after the load, so the store holds 1.5 while its path
        // can no longer be written as a file. The save must fail without touching either.
        QVERIFY(QFile::remove(store.filePath()));
        QVERIFY(QDir(dir.path()).mkdir("K_inf.txt"));
        QVERIFY(!store.Save_K_inf("2", nullptr, Russian));
        QCOMPARE(store.K_inf(), 1.5);
        QVERIFY(QFileInfo(store.filePath()).isDir());
    }

    void saveOnAFullDiskKeepsTheOldFile()
    {
        QTemporaryDir dir;
        // Declared after dir and therefore destroyed before it, so the disk is let go before the
        // temporary folder is removed.
        FullDisk disk(dir.path());
        if (!disk.mounted())
            QSKIP("cannot mount a small tmpfs here (needs root and mount rights); full-disk case not run");

        CoefficientStore store(dir.path());
        const QByteArray old("1,5\r\n");
        writeBytes(store.filePath(), old);
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Loaded);
        // The order counts: the old file has to be written and loaded while there is still room,
        // and the disk filled just before the save.
        QVERIFY(disk.fill());

        QString why;
        QVERIFY(!store.Save_K_inf("2,75", &why, Russian));
        QCOMPARE(why, QStringLiteral("на диске нет свободного места"));
        QCOMPARE(readBytes(store.filePath()), old);
        QCOMPARE(store.K_inf(), 1.5);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left behind
    }

    void labelText_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("label");
        QTest::newRow("decimal") << QByteArray("1,25\r\n") << "Коэф.инфляции: 1,25";
        QTest::newRow("whole") << QByteArray("1\r\n") << "Коэф.инфляции: 1";
        // The load fails on purpose here, and for that reason labelText() does not check its
        // status: the label must then show the starting 0.
        QTest::newRow("nothing loaded") << QByteArray("x\r\n") << "Коэф.инфляции: 0";
    }

    void labelText()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, label);
        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        writeBytes(store.filePath(), content);
        store.Load_K_inf(Russian);
        QCOMPARE(store.K_inf_LabelText(Russian), label);
    }
};

// Creates a QCoreApplication without any GUI, so the tests run without a display;
// applicationDirPath() needs that object. The .moc include after it is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCoefficientStore)
#include "test_coefficient_store.moc"
