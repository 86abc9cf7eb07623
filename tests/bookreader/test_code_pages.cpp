/*
 * Checks the decoding of single-byte code pages from three sides. DecodeSingleByte is compared
 * with words written out by hand, then byte by byte with Qt's own converter where that one exists,
 * and finally DecodeText is run to see that pages reach the same tables. A charset name outside
 * the tables must give no result at all, which is how a caller can tell that another converter is
 * needed. A new table belongs both in TableCharsets and in the rows of decoded_data.
 */
#include "chm_records.h"
#include "code_pages.h"

#include <QStringDecoder>
#include <QTest>

namespace {

// The code pages our tables hold, as books and pages name them.
const char *const TableCharsets[] = {"windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
                                     "windows-1255", "windows-1256", "windows-1257", "koi8-r"};

// The bytes are in ascending order, so after decoding one byte to one character, the index in the
// string is the byte's value.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int code = 0; code < 256; ++code)
        bytes.append(char(code));
    return bytes;
}

} // namespace

class TestCodePages : public QObject
{
    Q_OBJECT

private slots:
    // Words of each code page's languages, and the bytes it leaves undefined.
    void decoded_data()
    {
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("windows-1250") << QByteArray("windows-1250")
                                      << QByteArray("Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1, \x8cl\xb9sk")
                                      << QStringLiteral("Zażółć gęślą jaźń, Śląsk");
        // Each undefined byte gives one replacement character instead of being dropped, so five
        // bytes stay five characters.
        QTest::newRow("windows-1250, undefined") << QByteArray("windows-1250") << QByteArray("\x81\x83\x88\x90\x98")
                                                 << QString(5, QChar::ReplacementCharacter);
        // These characters lie outside the unbroken run of letters from 0xC0 to 0xFF: Ё is 0xA8, ё
        // is 0xB8, № is 0xB9 and the euro sign is 0x88.
        QTest::newRow("windows-1251") << QByteArray("windows-1251")
                                      << QByteArray("\xa8\xeb\xea\xe0, \xb8\xe6, \xb9 5, \x88")
                                      << QStringLiteral("Ёлка, ёж, № 5, €");
        // А is 0xC0, Я is 0xDF, а is 0xE0 and я is 0xFF, so a table shifted by one place at either
        // end of a case would show here.
        QTest::newRow("windows-1251, the alphabet's ends")
            << QByteArray("windows-1251") << QByteArray("\xc0\xdf\xe0\xff") << QStringLiteral("АЯая");
        QTest::newRow("windows-1251, undefined")
            << QByteArray("windows-1251") << QByteArray("a\x98z") << QStringLiteral("a\uFFFDz");
        // The literal is split after \x80 because a hex escape takes in all hex digits that
        // follow: \x805 would be one escape too large for a char.
        QTest::newRow("windows-1252") << QByteArray("windows-1252")
                                      << QByteArray("Caf\xe9 \x80"
                                                    "5 \x96 \x93na\xefve\x94 \xdf")
                                      << QStringLiteral("Café €5 – “naïve” ß");
        // The expected result is the replacement character, not the control characters that have
        // the same numbers as these bytes.
        QTest::newRow("windows-1252, undefined") << QByteArray("windows-1252") << QByteArray("\x81\x8d\x8f\x90\x9d")
                                                 << QString(5, QChar::ReplacementCharacter);
        // 0xA2 is Ά in this code page, while ISO 8859-7 has that letter at 0xB6, so the row tells
        // the two Greek sets apart.
        QTest::newRow("windows-1253") << QByteArray("windows-1253")
                                      << QByteArray("\xc5\xeb\xeb\xe7\xed\xe9\xea\xdc \xa2\xbf")
                                      << QStringLiteral("Ελληνικά ΆΏ");
        QTest::newRow("windows-1253, undefined")
            << QByteArray("windows-1253") << QByteArray("\xaa\xd2\xff") << QString(3, QChar::ReplacementCharacter);
        // The last five letters sit where Latin-1 has ð, ý, þ, Ý and Þ. The split before the "e"
        // keeps it out of the \xe7 escape.
        QTest::newRow("windows-1254") << QByteArray("windows-1254")
                                      << QByteArray("T\xfcrk\xe7"
                                                    "e \xf0\xfd\xfe \xdd\xde")
                                      << QStringLiteral("Türkçe ğış İŞ");
        QTest::newRow("windows-1254, undefined")
            << QByteArray("windows-1254") << QByteArray("\x8e\x9e") << QString(2, QChar::ReplacementCharacter);
        // The bytes are in reading order, first letter first, though an editor shows the expected
        // text right to left. 0xA4 is the shekel sign here, not the general currency sign of
        // Latin-1.
        QTest::newRow("windows-1255") << QByteArray("windows-1255") << QByteArray("\xf9\xec\xe5\xed \xa4")
                                      << QStringLiteral("שלום ₪");
        QTest::newRow("windows-1255, undefined")
            << QByteArray("windows-1255") << QByteArray("\xd9\xfb\xff") << QString(3, QChar::ReplacementCharacter);
        // This code page and koi8-r define all 256 bytes, so they have no row for undefined ones.
        QTest::newRow("windows-1256") << QByteArray("windows-1256") << QByteArray("\xd3\xe1\xc7\xe3 \x90")
                                      << QStringLiteral("سلام گ");
        QTest::newRow("windows-1257") << QByteArray("windows-1257")
                                      << QByteArray("Lietuvi\xf8 \xe0\xe8\xe6\xeb\xe1\xf0\xf8\xfb\xfe")
                                      << QStringLiteral("Lietuvių ąčęėįšųūž");
        QTest::newRow("windows-1257, undefined")
            << QByteArray("windows-1257") << QByteArray("\xa1\xa5") << QString(2, QChar::ReplacementCharacter);
        // KOI8-R does not follow the alphabet, and it puts small letters before capitals: р is
        // 0xD2 and Р is 0xF2. Ё and ё stand apart at 0xB3 and 0xA3.
        QTest::newRow("koi8-r") << QByteArray("koi8-r")
                                << QByteArray("\xf0\xd2\xc9\xd7\xc5\xd4, \xcd\xc9\xd2! \xb3\xa3")
                                << QStringLiteral("Привет, мир! Ёё");
        QTest::newRow("cp1251 by another name")
            << QByteArray("CP1251") << QByteArray("\xcf\xf0\xe8\xec\xe5\xf0") << QStringLiteral("Пример");
        QTest::newRow("x-cp1251") << QByteArray("x-cp1251") << QByteArray("\xcf\xf0\xe8\xec\xe5\xf0")
                                  << QStringLiteral("Пример");
        QTest::newRow("KOI8R") << QByteArray("KOI8R") << QByteArray("\xf0\xd2\xc9\xcd\xc5\xd2")
                               << QStringLiteral("Пример");
        // The length is passed on both sides because the text contains a NUL, at which a plain
        // literal would end.
        QTest::newRow("a NUL and controls pass as they are")
            << QByteArray("windows-1251") << QByteArray("a\0\t\x7f", 4) << QString::fromLatin1("a\0\t\x7f", 4);
        // Empty input still yields a value, an empty string. No value would mean an unknown
        // charset, and decoded() would fail on it.
        QTest::newRow("nothing") << QByteArray("windows-1251") << QByteArray() << QString();
    }

    void decoded()
    {
        QFETCH(QByteArray, charset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // QVERIFY leaves the function when there is no value, so the dereference after it is
        // reached only with one.
        const std::optional<QString> decoded = DecodeSingleByte(bytes, charset);
        QVERIFY(decoded);
        QCOMPARE(*decoded, text);
    }

    // Names the tables do not hold are left to Qt's own converters.
    void otherNamesAreNotOurs_data()
    {
        QTest::addColumn<QByteArray>("charset");
        // Several names are near misses, one character short, one too long or with a space at the
        // end, so a name must match as a whole and not by its beginning. The quotes in the row's
        // title make the trailing space and the empty name visible.
        for (const char *name : {"utf-8", "iso-8859-1", "windows-125", "windows-12510", "koi8-u", "cp1251 ", ""})
            QTest::addRow("\"%s\"", name) << QByteArray(name);
    }

    void otherNamesAreNotOurs()
    {
        QFETCH(QByteArray, charset);
        QVERIFY(!DecodeSingleByte("\xcf", charset));
    }

    // Where Qt has ICU (Debian's), each defined byte of each table matches it.
    void tablesAgreeWithTheSystemsConverter_data()
    {
        QTest::addColumn<QByteArray>("charset");
        for (const char *charset : TableCharsets)
            QTest::newRow(charset) << QByteArray(charset);
    }

    void tablesAgreeWithTheSystemsConverter()
    {
        QFETCH(QByteArray, charset);
        // A converter for these names exists only if Qt was built with ICU. Without it the row is
        // skipped, not failed.
        QStringDecoder system(charset.constData());
        if (!system.isValid())
            QSKIP("Qt is built without ICU here");
        const QByteArray bytes = everyByte();
        const QString ours = *DecodeSingleByte(bytes, charset);
        // Both sizes are checked before the loop, because at() must not be called past the end.
        QCOMPARE(ours.size(), 256);
        const QString theirs = system.decode(bytes);
        QCOMPARE(theirs.size(), 256);
        int defined = 0;
        for (int code = 0; code < 256; ++code) {
            // Ours marks an undefined byte with U+FFFD, and converters differ in what they give
            // for one, so such bytes are not compared.
            if (ours.at(code) == QChar::ReplacementCharacter)
                continue;
            ++defined;
            QVERIFY2(ours.at(code) == theirs.at(code),
                     qPrintable(QStringLiteral("byte %1: U+%2, the system's U+%3")
                                    .arg(code, 2, 16)
                                    .arg(ours.at(code).unicode(), 4, 16, QChar(u'0'))
                                    .arg(theirs.at(code).unicode(), 4, 16, QChar(u'0'))));
        }
        // Without this count, a table full of replacement characters would skip its way through
        // the loop and pass. At least 233 bytes must really have been compared.
        QVERIFY(defined >= 256 - 23); // windows-1255 leaves the most undefined
    }

    // A page or a book's file decodes by our tables whether the name comes
    // from the page or from the book's language.
    void pagesDecodeByTheTables_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("fallback");
        QTest::addColumn<QString>("text");
        // By the windows-1251 fallback these bytes would read "рТЙНЕТ", so the first row shows
        // that the declared koi8-r is the one used.
        const QByteArray koi8Word("\xf0\xd2\xc9\xcd\xc5\xd2");
        QTest::newRow("declared koi8-r")
            << QByteArray(R"(<meta http-equiv="Content-Type" content="text/html; charset=koi8-r">)") + koi8Word
            << QByteArray("windows-1251") << QStringLiteral("Пример");
        QTest::newRow("Greek book") << QByteArray("\xc5\xeb\xeb\xe7\xed\xe9\xea\xdc") << CharsetForLcid(0x0408)
                                    << QStringLiteral("Ελληνικά");
        // In windows-1252 the same three bytes would be "àèæ"; the language has to lead to
        // windows-1257.
        QTest::newRow("Lithuanian book") << QByteArray("\xe0\xe8\xe6") << CharsetForLcid(0x0427)
                                         << QStringLiteral("ąčę");
        // Byte 0x80 must stay the control character U+0080. It would be € in windows-1252 and Ђ in
        // the fallback, windows-1251.
        QTest::newRow("Latin-1 as before") << QByteArray("<meta charset=\"iso-8859-1\">\x80\xe9")
                                           << QByteArray("windows-1251") << QStringLiteral("\u0080é");
    }

    void pagesDecodeByTheTables()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, fallback);
        QFETCH(QString, text);
        const QString decoded = DecodeText(bytes, fallback);
        QVERIFY2(decoded.endsWith(text), qPrintable(decoded));
    }
};

QTEST_GUILESS_MAIN(TestCodePages)
#include "test_code_pages.moc"
