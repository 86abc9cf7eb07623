/*
 * Builds small system-record and contents-file byte strings by hand, passes them to the book
 * parsers and compares what comes back. Qt Test calls a slot once for each row its _data partner
 * adds, so a new case is normally a new row. The contents rows pass through ParseSitemap and then
 * FirstContentsPage, while the decoding rows go to DecodeText with a fallback charset that may
 * come from CharsetForLcid. The tests share no state, so their order does not matter.
 */
#include "chm_records.h"
#include "chm_sitemap.h"

#include <QStringEncoder>
#include <QTest>
#include <QtEndian>

// Test columns carry their values by Qt metatype. With the optional as a column, a row can tell
// "no LCID" from an LCID of 0.
Q_DECLARE_METATYPE(std::optional<quint32>)

namespace {

// Code and length go first, both 16-bit little-endian, then the data: record(2, "a.htm") gives 02
// 00 05 00 and the five letters. The length is cast to 16 bits, so data must stay under 65536
// bytes to be described correctly.
QByteArray record(quint16 code, const QByteArray &data)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint16>(code, bytes.data());
    qToLittleEndian<quint16>(quint16(data.size()), bytes.data() + 2);
    return bytes + data;
}

// The length is given because the literal holds NULs; built from the pointer alone, the array
// would end after the first byte.
const QByteArray Version("\x03\0\0\0", 4);

// An entry of a contents file.
QByteArray entry(const QByteArray &params)
{
    return R"(<li><object type="text/sitemap">)" + params + "</object>\n";
}

// The value is pasted in unescaped, so a caller that wants a character reference in the file
// writes it itself, as the &amp; row below does.
QByteArray named(const QByteArray &local)
{
    return R"(<param name="Name" value="Page"><param name="Local" value=")" + local + R"(">)";
}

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

        // The first four bytes, read little-endian, are 0x00000419. The record is longer than
        // that, so the parser must accept data that goes on after the LCID.
        const QByteArray lcid("\x19\x04\0\0\0\0\0\0", 8);
        // The lengths 10, 5 and 8 each take in one NUL after the text. The expected values have
        // none, and QByteArray comparison counts a trailing NUL, so the parser has to cut it off.
        // The records are also out of code order, and code 9 matches none of the compared fields.
        QTest::newRow("all records") << Version + record(9, "HHA Version 4.74") + record(4, lcid)
                                            + record(2, QByteArray("index.htm", 10))
                                            + record(3, QByteArray("Book\0", 5)) + record(0, QByteArray("toc.hhc", 8))
                                     << QByteArray("index.htm") << QByteArray("Book") << QByteArray("toc.hhc")
                                     << std::optional<quint32>(0x419);
        QTest::newRow("string without NUL") << Version + record(2, "a.htm") << QByteArray("a.htm") << QByteArray()
                                            << QByteArray() << std::optional<quint32>();
        // The second record still declares 8 bytes but has 5 left after the chop. The topic must
        // then be empty, not "page.", while the whole record before it keeps its title.
        QByteArray runsPast = Version + record(3, "Title") + record(2, "page.htm");
        runsPast.chop(3);
        QTest::newRow("record past the end is dropped")
            << runsPast << QByteArray() << QByteArray("Title") << QByteArray() << std::optional<quint32>();
        // Two bytes could be read as 0x0419, yet the expected result is no LCID at all.
        QTest::newRow("short LCID ignored") << Version + record(4, "\x19\x04") << QByteArray() << QByteArray()
                                            << QByteArray() << std::optional<quint32>();
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                               << std::optional<quint32>();
        QTest::newRow("version only") << Version << QByteArray() << QByteArray() << QByteArray()
                                      << std::optional<quint32>();
        // Two bytes hold a record's code but not its length, so the parser must see that a header
        // needs four bytes before reading one.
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
        // A bare literal streamed into a row becomes a QString, which suits the page column. The
        // hhc column needs a QByteArray, hence the explicit wrapping wherever the row does not
        // already build one.
        QTest::addColumn<QByteArray>("hhc");
        QTest::addColumn<QString>("page");
        // This object has a Local value but another type, so p.htm must not be taken for a page
        // even when it stands first.
        const QByteArray properties =
            R"(<object type="text/site properties"><param name="Local" value="p.htm"></object>)";
        // The first entry has two Local values, and the first of them wins. The expected page also
        // shows that a leading slash is added to the name.
        QTest::newRow("first of two") << "<ul>"
                                             + entry(
                                                 R"(<param name="Name" value="A"><param name="Local" value="a.htm">)"
                                                 R"(<param name="Local" value="b.htm">)")
                                             + entry(
                                                 R"(<param name="Name" value="B"><param name="Local" value="c.htm">)")
                                      << "/a.htm";
        QTest::newRow("any case, single quotes")
            << QByteArray("<UL><LI><OBJECT TYPE='text/sitemap'><PARAM NAME='name' VALUE='X'>"
                          "<PARAM NAME='local' VALUE='x/y.html'></OBJECT></UL>")
            << "/x/y.html";
        QTest::newRow("unquoted values") << entry("<param name=Name value=A><param name=Local value=a.htm>")
                                         << "/a.htm";
        // With no page the result is an empty string, not a lone slash.
        QTest::newRow("none") << QByteArray("<ul><li>no pages</li></ul>") << "";
        // Where a page is written but the pane opens another.
        QTest::newRow("a folder first") << entry(R"(<param name="Name" value="F">)") + entry(named("a.htm"))
                                        << "/a.htm";
        QTest::newRow("an entry commented out")
            << "<!-- " + entry(named("old.htm")) + " -->" + entry(named("a.htm")) << "/a.htm";
        QTest::newRow("an entry without a name")
            << entry(R"(<param name="Local" value="x.htm">)") + entry(named("a.htm")) << "/a.htm";
        QTest::newRow("the file's properties") << properties + entry(named("a.htm")) << "/a.htm";
        QTest::newRow("a web site first")
            << entry(named("http://example.invalid/")) + entry(named("a.htm")) << "/a.htm";
        // Everything up to and including the "::" is dropped. What is left already starts with a
        // slash, and no second one is added.
        QTest::newRow("a page named with its book")
            << entry(named("mk:@MSITStore:Spravochnik.chm::/a.htm")) << "/a.htm";
        // The C++ literal holds a single backslash, which becomes a slash, and &amp; becomes a
        // plain ampersand.
        QTest::newRow("references and backslashes") << entry(named("dir\\a&amp;b.htm")) << "/dir/a&b.htm";
        QStringEncoder cp1251("windows-1251");
        QTest::newRow("a name in the book's code page")
            << entry(named(cp1251(QStringLiteral("цены.htm")))) << QStringLiteral("/цены.htm");
    }

    void firstContentsPage()
    {
        QFETCH(QByteArray, hhc);
        QFETCH(QString, page);
        // The charset is the same for all rows, but only the last one has bytes outside ASCII
        // whose meaning depends on it.
        QCOMPARE(FirstContentsPage(ParseSitemap(hhc, "windows-1251")), page);
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("fallback");
        QTest::addColumn<QString>("text");
        // These bytes are malformed as UTF-8, since 0xCF would need a continuation byte after it
        // and 0xF0 is none. A row that wrongly picks UTF-8 therefore cannot produce the word by
        // chance.
        const QByteArray cp1251Word("\xcf\xf0\xe8\xec\xe5\xf0"); // «Пример»
        QTest::newRow("declared windows-1251")
            << QByteArray(R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">)") + cp1251Word
            << QByteArray() << QStringLiteral("Пример");
        // By the fallback the 12 UTF-8 bytes would turn into 12 characters instead of 6, so the
        // row passes only if the page's own declaration is used.
        QTest::newRow("declared beats fallback")
            << QByteArray("<meta charset=\"utf-8\">") + QStringLiteral("Пример").toUtf8() << QByteArray("windows-1251")
            << QStringLiteral("Пример");
        QTest::newRow("book's code page when undeclared")
            << cp1251Word << CharsetForLcid(0x419) << QStringLiteral("Пример");
        // The fallback is deliberately the wrong one here: the word comes out right only if the
        // unquoted, capitalised declaration is found.
        QTest::newRow("declared in capitals, unquoted")
            << QByteArray("<META HTTP-EQUIV=Content-Type CONTENT=text/html;CHARSET=windows-1251>") + cp1251Word
            << QByteArray("utf-8") << QStringLiteral("Пример");
        QTest::newRow("a declaration commented out") << QByteArray("<!-- <meta charset=\"utf-8\"> -->") + cp1251Word
                                                     << QByteArray("windows-1251") << QStringLiteral("Пример");
        QTest::newRow("unknown charset falls back") << QByteArray("<meta charset=\"no-such-set\">") + cp1251Word
                                                    << QByteArray("windows-1251") << QStringLiteral("Пример");
        // With neither a declaration nor a fallback name, the bytes are read as UTF-8.
        QTest::newRow("UTF-8 by default")
            << QStringLiteral("Пример").toUtf8() << QByteArray() << QStringLiteral("Пример");
    }

    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, fallback);
        QFETCH(QString, text);
        // The end is compared because several rows put a meta tag or a comment before the word.
        QVERIFY2(DecodeText(bytes, fallback).endsWith(text), qPrintable(DecodeText(bytes, fallback)));
    }

    void codePages()
    {
        QCOMPARE(CharsetForLcid(0x0419), QByteArray("windows-1251")); // Russian
        QCOMPARE(CharsetForLcid(0x0422), QByteArray("windows-1251")); // Ukrainian
        QCOMPARE(CharsetForLcid(0x0409), QByteArray("windows-1252")); // English
        QCOMPARE(CharsetForLcid(0x0415), QByteArray("windows-1250")); // Polish
        QCOMPARE(CharsetForLcid(0x0408), QByteArray("windows-1253")); // Greek
        QCOMPARE(CharsetForLcid(0x041f), QByteArray("windows-1254")); // Turkish
        QCOMPARE(CharsetForLcid(0x040d), QByteArray("windows-1255")); // Hebrew
        QCOMPARE(CharsetForLcid(0x0401), QByteArray("windows-1256")); // Arabic (Saudi Arabia)
        QCOMPARE(CharsetForLcid(0x0426), QByteArray("windows-1257")); // Latvian
        // A book without an LCID gives an empty name, which DecodeText takes as having no
        // fallback.
        QCOMPARE(CharsetForLcid(std::nullopt), QByteArray());
    }
};

// No application object is created, so what these tests call must work without one.
QTEST_APPLESS_MAIN(TestChmRecords)
#include "test_chm_records.moc"
