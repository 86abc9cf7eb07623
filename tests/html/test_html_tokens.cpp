// The HTML tokenizer every reader of a book uses: it reads tags, quoting and
// references as the help window's rich-text parser does.
#include "html_tokens.h"

#include <QTest>

namespace {

// A tag as "[name key=value /]", "[/name]" or "[-]" for one without a name.
QString described(const HtmlTag &tag)
{
    QString out = QStringLiteral("[") + (tag.closing ? QStringLiteral("/") : QString())
                  + (tag.name.isEmpty() ? QStringLiteral("-") : tag.name);
    // A null value prints the bare key and an empty one prints "key=", so the expected rows can
    // tell nowrap from colspan="".
    for (const HtmlAttribute &attribute : tag.attributes)
        out += u' ' + attribute.key + (attribute.value.isNull() ? QString() : u'=' + attribute.value);
    return out + (tag.closedAtOnce ? QStringLiteral(" /]") : QStringLiteral("]"));
}

// The tags in order, with the text between them as «text».
QStringList tokens(const QString &html)
{
    QStringList out;
    HtmlTokenizer reader(html);
    HtmlTag tag;
    // After each next(), text() is the run before the tag just read, so it must be taken before
    // that tag is listed.
    const auto takeText = [&] {
        if (!reader.text().isEmpty())
            out << u'«' + reader.text().toString() + u'»';
    };
    while (reader.next(tag)) {
        takeText();
        out << described(tag);
    }
    // When next() has failed, text() holds what follows the last tag: « 2» in "1 < 2 and 3 > 2".
    takeText();
    return out;
}

} // namespace

// Table rows compare whole token lists as printed by described(); the other tests check positions,
// attribute lookup and references directly.
class TestHtmlTokens : public QObject
{
    Q_OBJECT

private slots:
    void tags_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("quoted values hold '<' and '>'")
            << "<a title=\"x > <b>\" alt='<i>'>t</a>" << QStringList{"[a title=x > <b> alt=<i>]", "«t»", "[/a]"};
        QTest::newRow("references resolved in double quotes and bare words, not in single quotes")
            << "<a b=\"&amp;&#1025;\" c=&lt; d='&amp;'>" << QStringList{"[a b=&Ё c=< d=&amp;]"};
        // The backslash keeps the quote from ending the value, yet stays in it.
        QTest::newRow("an escaped single quote") << "<a t='it\\'s'>" << QStringList{"[a t=it\\'s]"};
        // &#97; is "a", so the name reads TaBLE before it is lowered to table.
        QTest::newRow("names in any case, spelt with references")
            << "<T&#97;BLE Border=1>" << QStringList{"[table border=1]"};
        // Both colspan attributes stay in the list, in order; choosing between them is left to the
        // lookup.
        QTest::newRow("attributes without values, and given twice")
            << "<td nowrap colspan=2 colspan=\"\">" << QStringList{"[td nowrap colspan=2 colspan=]"};
        // A slash inside a bare value belongs to it; only the one before '>' closes the tag.
        QTest::newRow("closed at once") << "<br/><img src=a/b.png />" << QStringList{"[br /]", "[img src=a/b.png /]"};
        QTest::newRow("comments and declarations")
            << "<!DOCTYPE html><!-- <b> -->x< !-- y -->" << QStringList{"[-]", "[-]", "«x»", "[-]"};
        // Here "2" becomes the name, and "and" and "3" attributes without values, up to the next
        // '>'.
        QTest::newRow("every '<' opens a tag") << "1 < 2 and 3 > 2" << QStringList{"«1 »", "[2 and 3]", "« 2»"};
        QTest::newRow("a closing tag keeps no attributes") << "</P class=x>" << QStringList{"[/p]"};
        QTest::newRow("a tag open at the end") << "<p>x<a href=\"y" << QStringList{"[p]", "«x»", "[a href=y]"};
        QTest::newRow("a comment open at the end") << "x<!-- y" << QStringList{"«x»", "[-]"};
        // Text between tags keeps its references undecoded, unlike double-quoted values.
        QTest::newRow("no tags") << "a &amp; b" << QStringList{"«a &amp; b»"};
    }

    void tags()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, tokens);
        // The local variable from QFETCH hides the function of the same name, hence the "::".
        QCOMPARE(::tokens(html), tokens);
    }

    void tagsKnowWhereTheyAre()
    {
        const QString html = QStringLiteral("ab<p class='x>y'>cd<!-- e -->");
        HtmlTokenizer reader(html);
        HtmlTag tag;
        QVERIFY(reader.next(tag));
        QCOMPARE(reader.text(), u"ab");
        // start is the '<' and end is one past the closing '>': here 2 and 17, as the quoted '>'
        // does not end the tag.
        QCOMPARE(html.sliced(tag.start, tag.end - tag.start), QStringLiteral("<p class='x>y'>"));
        QVERIFY(reader.next(tag));
        QCOMPARE(reader.text(), u"cd");
        QCOMPARE(tag.start, 19);
        QCOMPARE(tag.end, html.size());
        QVERIFY(!reader.next(tag));
        QVERIFY(reader.text().isEmpty());
    }

    void attributesAsTheParserKeepsThem()
    {
        HtmlTokenizer reader(u"<a nowrap empty=\"\" z=1 z='2&amp;'>");
        HtmlTag tag;
        QVERIFY(reader.next(tag));
        // Only a missing attribute gives null here; one without a value gives an empty string,
        // though the tag's own list holds null for it. QString's == treats the two alike, so
        // isNull() is asked.
        QVERIFY(!tag.attribute(QLatin1StringView("nowrap")).isNull());
        QVERIFY(tag.attribute(QLatin1StringView("nowrap")).isEmpty());
        QVERIFY(tag.attribute(QLatin1StringView("missing")).isNull());
        QCOMPARE(tag.attribute(QLatin1StringView("z")), QStringLiteral("2&amp;")); // the last one given
        // The single-quoted value was kept raw; its reference is resolved only by this call.
        QCOMPARE(tag.resolvedAttribute(QLatin1StringView("z")), QStringLiteral("2&"));
        QCOMPARE(tag.resolvedAttribute(QLatin1StringView("empty")), QStringLiteral(""));
    }

    void references_data()
    {
        QTest::addColumn<QString>("text");
        // The rows cast to qsizetype because Qt Test requires each value to have exactly its
        // column's type.
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<QString>("character");
        // The length counts '&' and ';' too, so "&amp;" is 5 and the "x" is left over.
        QTest::newRow("named") << "&amp;x" << qsizetype(5) << "&";
        QTest::newRow("decimal") << "&#1025;" << qsizetype(7) << "Ё";
        QTest::newRow("hexadecimal") << "&#X401;" << qsizetype(7) << "Ё";
        // This character takes two UTF-16 units, so the result is a string rather than one QChar.
        QTest::newRow("beyond the basic plane") << "&#x1F600;" << qsizetype(9) << QStringLiteral("\U0001F600");
        // The limit counts what stands between '&' and ';': "#0001025" is eight, giving length 10
        // with both ends.
        QTest::newRow("eight characters at most") << "&#0001025;" << qsizetype(10) << "Ё";
        QTest::newRow("nine are too many") << "&#00001025;" << qsizetype(0) << "";
        QTest::newRow("no spaces") << "&# 65;" << qsizetype(0) << "";
        QTest::newRow("unknown") << "&unknown;" << qsizetype(0) << "";
        // D800 is half of a surrogate pair, not a character by itself.
        QTest::newRow("not a character") << "&#xD800;" << qsizetype(0) << "";
        QTest::newRow("nothing") << "&;" << qsizetype(0) << "";
        QTest::newRow("not a reference") << "amp;" << qsizetype(0) << "";
    }

    void references()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, length);
        QFETCH(QString, character);
        const HtmlReference reference = HtmlReferenceAt(text);
        QCOMPARE(reference.length, length);
        QCOMPARE(reference.character, character);
    }

    void textsDecoded()
    {
        // What is no known reference, a lone '&' included, passes through unchanged.
        QCOMPARE(DecodeHtmlEntities(u"&laquo;A&nbsp;&amp;&nbsp;B&raquo; &unknown; & &#1025;"),
                 QStringLiteral("«A\u00a0&\u00a0B» &unknown; & Ё"));
    }
};

QTEST_APPLESS_MAIN(TestHtmlTokens)
#include "test_html_tokens.moc"
