#include "coefficient_store.h"
#include "first_line.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(CoefficientStore::LoadStatus)

namespace {

const QLocale Russian(QLocale::Russian, QLocale::Russia);

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A tiny tmpfs that the test fills to the last byte; unmounted when it goes.
class FullDisk
{
public:
    explicit FullDisk(const QString &mountPoint) : m_mountPoint(mountPoint)
    {
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {"-t", "tmpfs", "-o", "size=64k,nr_inodes=32", "tmpfs", mountPoint})
                    == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_mountPoint});
    }
    bool mounted() const { return m_mounted; }

    // Writes filler until the filesystem refuses another byte.
    bool fill() const
    {
        QFile filler(m_mountPoint + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
        return true;
    }

private:
    QString m_mountPoint;
    bool m_mounted = false;
};

} // namespace

class TestCoefficientStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(Russian); }

    void trailingSeparator_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder") << "/opt/calc" << "/opt/calc/";
        QTest::newRow("root") << "/" << "/";
        QTest::newRow("drive root") << "C:/" << "C:/";
        QTest::newRow("drive root, backslash") << "C:\\" << "C:\\";
        QTest::newRow("drive folder") << "C:/Calc" << "C:/Calc/";
    }

    void trailingSeparator()
    {
        QFETCH(QString, dir);
        QFETCH(QString, expected);
        QCOMPARE(WithTrailingSeparator(dir), expected);
        QCOMPARE(CoefficientStore(dir).filePath(), expected + "K_inf.txt");
    }

    void appFolderIsTheProgramsFolder()
    {
        QCOMPARE(AppFolder(), QCoreApplication::applicationDirPath() + '/');
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<CoefficientStore::LoadStatus>("status");
        QTest::addColumn<double>("kInf");
        using S = CoefficientStore::LoadStatus;

        QTest::newRow("CR LF, line 2 ignored") << QByteArray("1,15\r\nanything") << S::Loaded << 1.15;
        QTest::newRow("LF alone") << QByteArray("1,15\nx") << S::Loaded << 1.15;
        QTest::newRow("CR alone") << QByteArray("1,15\rx") << S::Loaded << 1.15;
        QTest::newRow("no line break") << QByteArray("1,15") << S::Loaded << 1.15;
        QTest::newRow("blanks") << QByteArray(" 2 \r\n") << S::Loaded << 2.0;
        QTest::newRow("dot") << QByteArray("1.5\r\n") << S::Loaded << 1.5;
        QTest::newRow("as typed") << QByteArray("1,250\r\n") << S::Loaded << 1.25;
        QTest::newRow("empty file") << QByteArray() << S::NotNumeric << 0.0;
        QTest::newRow("empty line 1") << QByteArray("\r\n1,5\r\n") << S::NotNumeric << 0.0;
        QTest::newRow("word") << QByteArray("abc\r\n") << S::NotNumeric << 0.0;
        QTest::newRow("binary") << QByteArray("\x00\xff\x01\x7f", 4) << S::NotNumeric << 0.0;
        QTest::newRow("huge line") << QByteArray(1 << 20, '1') << S::Unreadable << 0.0;
    }

    void load()
    {
        QFETCH(QByteArray, content);
        QFETCH(CoefficientStore::LoadStatus, status);
        QFETCH(double, kInf);

        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        writeBytes(store.filePath(), content);
        QCOMPARE(store.Load_K_inf(Russian), status);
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

    void loadUnopenable()
    {
        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        QVERIFY(QDir(dir.path()).mkdir("K_inf.txt"));
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Unreadable);
        QCOMPARE(store.K_inf(), 0.0);
    }

    void firstLineReadsNoMoreThanItNeeds()
    {
        QByteArray data(100000, 'x');
        QBuffer buffer(&data);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(ReadFirstLine(buffer, 100), std::nullopt);
        QVERIFY(buffer.pos() <= 101);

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

    void save()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        QFETCH(double, kInf);

        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        writeBytes(store.filePath(), "9,99999 and a much longer old content\r\nline 2\r\n");
        QVERIFY(store.Save_K_inf(typed, nullptr, Russian));
        QCOMPARE(readBytes(store.filePath()), written);
        QCOMPARE(store.K_inf(), kInf);

        CoefficientStore restarted(dir.path());
        QCOMPARE(restarted.Load_K_inf(Russian), CoefficientStore::LoadStatus::Loaded);
        QCOMPARE(restarted.K_inf(), kInf);
    }

    void saveCreatesTheFile()
    {
        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        QVERIFY(store.Save_K_inf("1", nullptr, Russian));
        QCOMPARE(readBytes(store.filePath()), QByteArray("1\r\n"));
    }

    void saveToMissingFolderFails()
    {
        QTemporaryDir dir;
        CoefficientStore store(dir.filePath("no/such/folder"));
        QString why;
        QVERIFY(!store.Save_K_inf("2", &why, Russian));
        QVERIFY(!why.isEmpty());
        QCOMPARE(store.K_inf(), 0.0);
    }

    void saveOverADirectoryFails()
    {
        QTemporaryDir dir;
        CoefficientStore store(dir.path());
        writeBytes(store.filePath(), "1,5\r\n");
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Loaded);
        QVERIFY(QFile::remove(store.filePath()));
        QVERIFY(QDir(dir.path()).mkdir("K_inf.txt"));
        QVERIFY(!store.Save_K_inf("2", nullptr, Russian));
        QCOMPARE(store.K_inf(), 1.5);
        QVERIFY(QFileInfo(store.filePath()).isDir());
    }

    void saveOnAFullDiskKeepsTheOldFile()
    {
        QTemporaryDir dir;
        FullDisk disk(dir.path());
        if (!disk.mounted())
            QSKIP("cannot mount a small tmpfs here (needs root and mount rights); full-disk case not run");

        CoefficientStore store(dir.path());
        const QByteArray old("1,5\r\n");
        writeBytes(store.filePath(), old);
        QCOMPARE(store.Load_K_inf(Russian), CoefficientStore::LoadStatus::Loaded);
        QVERIFY(disk.fill());

        QString why;
        QVERIFY(!store.Save_K_inf("2,75", &why, Russian));
        QVERIFY(!why.isEmpty());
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

QTEST_GUILESS_MAIN(TestCoefficientStore)
#include "test_coefficient_store.moc"
