/*
 * Checks which folders HelpFolders names, and in what order, as the current folder changes, and
 * that FindHelpFile takes the first one holding the book. The current folder belongs to the whole
 * process, so init() notes it before each test and cleanup() puts it back.
 */
#include "book_location.h"
#include "file_bytes.h"
#include "program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestBookLocation : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_startFolder = QDir::currentPath(); }
    // By now a test's temporary folders are deleted, perhaps the current one among them, so the
    // next test must not start there.
    void cleanup() { QVERIFY(QDir::setCurrent(m_startFolder)); }

    void programFolderFirstThenTheCurrentOne()
    {
        QTemporaryDir current;
        QVERIFY(QDir::setCurrent(current.path()));
        QCOMPARE(HelpFolders(), QStringList({AppFolder(), current.path() + u'/'}));
    }

    // However the current folder is reached (here through a link), the
    // program's folder is looked in once.
    void programFolderAsCurrentFolderIsLookedInOnce()
    {
        QTemporaryDir links;
        const QString link = links.filePath(QStringLiteral("program"));
        QVERIFY(QFile::link(AppFolder(), link));
        QVERIFY(QDir::setCurrent(link));
        // The link's path differs from AppFolder() as text, so comparing the strings alone would
        // list the folder twice.
        QCOMPARE(HelpFolders(), QStringList{AppFolder()});
    }

    // Unix lets a process remove the folder it stands in, which leaves it with a current folder
    // that no path leads to.
    void deletedCurrentFolderIsNotLookedIn()
    {
        QTemporaryDir parent;
        const QString gone = parent.filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkdir(gone));
        QVERIFY(QDir::setCurrent(gone));
        QVERIFY(QDir().rmdir(gone));
        QCOMPARE(HelpFolders(), QStringList{AppFolder()});
    }

    void firstFolderHoldingTheBookWins_data()
    {
        QTest::addColumn<bool>("inFirst");
        QTest::addColumn<bool>("inSecond");
        QTest::addColumn<int>("found"); // -1: none
        QTest::newRow("in both") << true << true << 0;
        QTest::newRow("in the second only") << false << true << 1;
        QTest::newRow("in neither") << false << false << -1;
    }

    void firstFolderHoldingTheBookWins()
    {
        QFETCH(bool, inFirst);
        QFETCH(bool, inSecond);
        QFETCH(int, found);
        QTemporaryDir first;
        QTemporaryDir second;
        const QStringList folders{first.path() + u'/', second.path() + u'/'};
        if (inFirst)
            writeBytes(folders[0] + HelpFileName, "ITSF");
        if (inSecond)
            writeBytes(folders[1] + HelpFileName, "ITSF");
        // The folders end in a slash, so the name is simply appended. The condition keeps -1 from
        // being used as an index.
        QCOMPARE(FindHelpFile(folders), found < 0 ? QString() : folders[found] + HelpFileName);
    }

private:
    QString m_startFolder;
};

QTEST_GUILESS_MAIN(TestBookLocation)
#include "test_book_location.moc"
