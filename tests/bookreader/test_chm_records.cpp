#include "chm_records.h"

#include <QTest>
#include <QtEndian>

Q_DECLARE_METATYPE(std::optional<quint32>)

namespace {

QByteArray record(quint16 code, const QByteArray &data)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint16>(code, bytes.data());
    qToLittleEndian<quint16>(quint16(data.size()), bytes.data() + 2);
    return bytes + data;
}

const QByteArray Version("\x03\0\0\0", 4);

} // namespace

class TestChmRecords : public QObject
{
    Q_OBJECT

private slots:
    void systemRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("topic");
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<std::optional<quint32>>("lcid");

        const QByteArray lcid("\x19\x04\0\0\0\0\0\0", 8);
        QTest::newRow("all records") << Version + record(9, "HHA Version 4.74") + record(4, lcid)
                                            + record(2, QByteArray("index.htm", 10))
                                            + record(3, QByteArray("Book\0", 5)) + record(0, QByteArray("toc.hhc", 8))
                                     << QByteArray("index.htm") << QByteArray("Book") << QByteArray("toc.hhc")
                                     << std::optional<quint32>(0x419);
        QTest::newRow("string without NUL") << Version + record(2, "a.htm") << QByteArray("a.htm") << QByteArray()
                                            << QByteArray() << std::optional<quint32>();
        QByteArray runsPast = Version + record(3, "Title") + record(2, "page.htm");
        runsPast.chop(3);
        QTest::newRow("record past the end is dropped")
            << runsPast << QByteArray() << QByteArray("Title") << QByteArray() << std::optional<quint32>();
        QTest::newRow("short LCID ignored") << Version + record(4, "\x19\x04") << QByteArray() << QByteArray()
                                            << QByteArray() << std::optional<quint32>();
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                               << std::optional<quint32>();
        QTest::newRow("version only") << Version << QByteArray() << QByteArray() << QByteArray()
                                      << std::optional<quint32>();
        QTest::newRow("header cut short") << Version + QByteArray("\x02\0", 2) << QByteArray() << QByteArray()
                                          << QByteArray() << std::optional<quint32>();
    }

    void systemRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, topic);
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, contents);
        QFETCH(std::optional<quint32>, lcid);
        const ChmSystemInfo info = ParseSystemRecords(bytes);
        QCOMPARE(info.defaultTopic, topic);
        QCOMPARE(info.title, title);
        QCOMPARE(info.contentsFile, contents);
        QCOMPARE(info.lcid, lcid);
    }

    void firstContentsPage_data()
    {
        QTest::addColumn<QByteArray>("hhc");
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("first of two") << QByteArray(R"(<param name="Name" value="A"><param name="Local" value="a.htm">)"
                                                    R"(<param name="Local" value="b.htm">)")
                                      << QByteArray("a.htm");
        QTest::newRow("any case, single quotes")
            << QByteArray("<PARAM NAME='local' VALUE='x/y.html'>") << QByteArray("x/y.html");
        QTest::newRow("none") << QByteArray("<ul><li>no pages</li></ul>") << QByteArray();
    }

    void firstContentsPage()
    {
        QFETCH(QByteArray, hhc);
        QFETCH(QByteArray, page);
        QCOMPARE(FirstContentsPage(hhc), page);
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("fallback");
        QTest::addColumn<QString>("text");
        const QByteArray cp1251Word("\xcf\xf0\xe8\xec\xe5\xf0"); // «Пример»
        QTest::newRow("declared windows-1251")
            << QByteArray(R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)") + cp1251Word
            << QByteArray() << QStringLiteral("Пример");
        QTest::newRow("declared beats fallback")
            << QByteArray("<meta charset=\"utf-8\">") + QStringLiteral("Пример").toUtf8() << QByteArray("windows-1251")
            << QStringLiteral("Пример");
        QTest::newRow("book's code page when undeclared")
            << cp1251Word << CharsetForLcid(0x419) << QStringLiteral("Пример");
        QTest::newRow("unknown charset falls back") << QByteArray("<meta charset=\"no-such-set\">") + cp1251Word
                                                    << QByteArray("windows-1251") << QStringLiteral("Пример");
        QTest::newRow("UTF-8 by default")
            << QStringLiteral("Пример").toUtf8() << QByteArray() << QStringLiteral("Пример");
    }

    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, fallback);
        QFETCH(QString, text);
        QVERIFY2(DecodeText(bytes, fallback).endsWith(text), qPrintable(DecodeText(bytes, fallback)));
    }

    void codePages()
    {
        QCOMPARE(CharsetForLcid(0x0419), QByteArray("windows-1251")); // Russian
        QCOMPARE(CharsetForLcid(0x0422), QByteArray("windows-1251")); // Ukrainian
        QCOMPARE(CharsetForLcid(0x0409), QByteArray("windows-1252")); // English
        QCOMPARE(CharsetForLcid(0x0415), QByteArray("windows-1250")); // Polish
        QCOMPARE(CharsetForLcid(std::nullopt), QByteArray());
    }
};

QTEST_APPLESS_MAIN(TestChmRecords)
#include "test_chm_records.moc"
