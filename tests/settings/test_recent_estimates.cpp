#include "recent_estimates.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList paths(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("/home/сметчик/Сметы/смета %1.smeta").arg(i);
    return list;
}

} // namespace

class TestRecentEstimates : public QObject
{
    Q_OBJECT

private slots:
    // Newest first, each once, five at most; a path too long to be kept, or
    // not absolute, is never written.
    void listBounded()
    {
        QStringList recent;
        for (const QString &path : paths(7))
            recent = WithRecentEstimate(recent, path);
        QCOMPARE(recent, QStringList({paths(7)[6], paths(7)[5], paths(7)[4], paths(7)[3], paths(7)[2]}));
        QCOMPARE(WithRecentEstimate(recent, paths(7)[3]).first(2), QStringList({paths(7)[3], paths(7)[6]}));
        const QString tooLong = QStringLiteral("/") + QString(LongestRecentPathBytes / 2, QChar(u'ж'));
        QCOMPARE(WithRecentEstimate(recent, tooLong), recent);
        QCOMPARE(WithRecentEstimate(recent, QStringLiteral("смета.smeta")), recent);
        const QString controls = QStringLiteral("/") + QString(LongestRecentPathBytes / 4, QChar(u'\x01'));
        QCOMPARE(WithRecentEstimate(recent, controls), recent);
    }

    // Every path at its longest still leaves the file within its limit: it
    // reads back as written.
    void readsBackAsWritten()
    {
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("velonara.conf"));
        QStringList longest;
        for (int i = 0; i < MostRecentEstimates; ++i)
            longest << QStringLiteral("/%1").arg(i) + QString(LongestRecentPathBytes / 2 - 2, QChar(u'ж'));
        QString why;
        QVERIFY2(WriteRecentEstimates(longest, &why, settings), qPrintable(why));
        QVERIFY(QFileInfo(settings).size() <= RoomForRecentEstimates);
        QCOMPARE(ReadRecentEstimates(settings), longest);
    }

    // What a hand or another program left under the key is read only as far
    // as it is a list of paths the program would keep.
    void handWrittenValues_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("read");
        QTest::newRow("one path") << QByteArray("recentFiles=/tmp/a.smeta") << QStringList({"/tmp/a.smeta"});
        QTest::newRow("relative and repeated")
            << QByteArray("recentFiles=a.smeta, /tmp/b.smeta, /tmp/b.smeta") << QStringList({"/tmp/b.smeta"});
        QTest::newRow("a number") << QByteArray("recentFiles=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)") << QStringList();
        QTest::newRow("seven") << QByteArray("recentFiles=/1, /2, /3, /4, /5, /6, /7")
                               << QStringList({"/1", "/2", "/3", "/4", "/5"});
    }

    void handWrittenValues()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, read);
        QTemporaryDir dir;
        const QString settings = dir.filePath(QStringLiteral("velonara.conf"));
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[estimate]\n" + line + "\n");
        file.close();
        QCOMPARE(ReadRecentEstimates(settings), read);
    }
};

QTEST_MAIN(TestRecentEstimates)
#include "test_recent_estimates.moc"
