// What the help window reads out of a book's text: contents and index
// files, the shown text of pages, and the search over them.
#include "page_limits.h"
#include "page_text.h"
#include "search_index.h"
#include "sitemap.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

// Lets the enum travel through addColumn and QFETCH as a column of test data.
Q_DECLARE_METATYPE(SearchIndex::LeftOut)

namespace {

QByteArray cp1251(const QString &text)
{
    // The encoder returns a lazy result; turning it into the QByteArray returned here does the
    // encoding while the encoder still exists.
    QStringEncoder encode("windows-1251");
    return encode(text);
}

// Entries as "depth name: topic name → local; ..." lines.
QStringList lines(const QList<SitemapEntry> &entries)
{
    QStringList out;
    for (const SitemapEntry &entry : entries) {
        QStringList topics;
        for (const SitemapTopic &topic : entry.topics)
            topics << topic.name + QStringLiteral(" → ") + topic.local;
        // Name and topics go in through one arg call, which fills both places in a single pass, so
        // a percent sign in a name is not taken for a placeholder.
        out << QStringLiteral("%1 %2: %3").arg(entry.depth).arg(entry.name, topics.join(QStringLiteral("; ")));
    }
    return out;
}

// The item is left without a closing LI; the nesting comes from the UL tags that the rows put
// around it.
QString object(const QString &params)
{
    return QStringLiteral("<LI> <OBJECT type=\"text/sitemap\">") + params + QStringLiteral("</OBJECT>\n");
}

// The value goes in unescaped, so a row that needs quotes or entities writes its markup by hand.
QString param(const char *name, const QString &value)
{
    return QStringLiteral("<param name=\"%1\" value=\"%2\">").arg(QLatin1String(name), value);
}

} // namespace

// Calls the parsing and search functions directly, with no program started, so it derives from
// QObject rather than ProgramTest. A slot ending in _data fills the rows for the slot of the same
// name.
class TestBookText : public QObject
{
    Q_OBJECT

private slots:
    void sitemapEntries_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        const QString properties = QStringLiteral(
            "<OBJECT type=\"text/site properties\"><param name=\"Window Styles\" value=\"0x800025\"></OBJECT>");
        // The first list is depth 0 and a list under an entry adds one, so the three nested
        // entries get 0, 1 and 2, and the two closing tags bring the last back to 0. The
        // properties object makes no entry, and one without a Local has no topics, which leaves
        // nothing after its colon.
        QTest::newRow("nested, cp1251, a folder without a page")
            << cp1251(properties + "<UL>" + object(param("Name", "Цены")) + "<UL>"
                      + object(param("Name", "Таблица") + param("Local", "prices.htm")) + "<UL>"
                      + object(param("Name", "Глубже") + param("Local", "deep/a.htm#part")) + "</UL></UL>"
                      + object(param("Name", "Вверху") + param("Local", "top.htm")) + "</UL>")
            << QStringList{"0 Цены: ", "1 Таблица: Таблица → prices.htm", "2 Глубже: Глубже → deep/a.htm#part",
                           "0 Вверху: Вверху → top.htm"};
        // The first Name is the keyword; a later Name is the title of the Local that follows it.
        // With a single Name, as in the row above, it serves as both.
        QTest::newRow("a keyword with two pages")
            << cp1251("<ul>"
                      + object(param("Name", "цены") + param("Name", "Таблица цен") + param("Local", "a.htm")
                               + param("Name", "Другая") + param("Local", "b.htm"))
                      + "</ul>")
            << QStringList{"0 цены: Таблица цен → a.htm; Другая → b.htm"};
        // The object inside the comment must give no entry, and &#1025; must come out as the
        // letter Ё.
        QTest::newRow("entities, unquoted and single-quoted values, comments")
            << QByteArray("<ul><!-- <object type=\"text/sitemap\"><param name=Name value=hidden></object> -->"
                          "<li><object type=text/sitemap><param name=Name value='A &amp; B &#1025;'>"
                          "<param name=Local value=ab.htm></object></ul>")
            << QStringList{"0 A & B Ё: A & B Ё → ab.htm"};
        // Three lists are open around x, yet its depth is 0: lists with no entry between them do
        // not deepen it. The entry after the closing tags is at 0 as well.
        QTest::newRow("a list opened deeper than its entry")
            << QByteArray("<ul><ul><ul>") + object(param("Name", "x")).toLatin1() + "</ul></ul></ul>"
                   + object(param("Name", "y")).toLatin1()
            << QStringList{"0 x: ", "0 y: "};
        QTest::newRow("entries without names are left out")
            << object(param("Local", "a.htm")).toLatin1() << QStringList{};
        // The length is passed because the data begins with a zero byte, at which a plain C string
        // would end.
        QTest::newRow("not a sitemap") << QByteArray("\x00\xff<<<>>><object", 14) << QStringList{};
        // The input stops inside a quoted value, so the parser has to end there and drop the
        // unfinished object.
        QTest::newRow("an open tag at the end")
            << QByteArray("<ul><li><object type=\"text/sitemap\"><param name=\"Na") << QStringList{};
    }

    void sitemapEntries()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        // The ASCII rows can share this charset, since windows-1251 agrees with ASCII in the lower
        // 128 codes.
        QCOMPARE(lines(ParseSitemap(bytes, "windows-1251")), expected);
    }

    void sitemapLimits()
    {
        QByteArray deep;
        // Each list is opened under the entry before it, so the last one is nested 99 levels below
        // the first.
        for (int i = 0; i < 100; ++i)
            deep += "<ul>" + object(param("Name", QString::number(i))).toLatin1();
        const QList<SitemapEntry> entries = ParseSitemap(deep, {});
        QCOMPARE(entries.size(), 100);
        // Entries nested too deeply are kept, with their depth held at the limit.
        QCOMPARE(entries.last().depth, SitemapLimits::MaxDepth);

        QByteArray many;
        const QByteArray one = object(param("Name", "k") + param("Local", "a.htm")).toLatin1();
        // The text grows by whole copies of one entry, so the loop ends at exactly 30000 of them.
        while (many.size() < 30000 * one.size())
            many += one;
        qsizetype leftOut = 0;
        QCOMPARE(ParseSitemap(many, {}, &leftOut).size(), SitemapLimits::MaxEntries);
        QCOMPARE(leftOut, 30000 - SitemapLimits::MaxEntries); // counted, to be said
        // The only entry lies past the size limit, behind blanks, so an empty list shows that it
        // was not read.
        QVERIFY(ParseSitemap(QByteArray(SitemapLimits::MaxBytes + 1, ' ') + one, {}).isEmpty());
    }

    // A local inside the book becomes a path with a leading slash and forward slashes, keeping its
    // part after #; what leads out of the book, or is blank, becomes an empty string.
    void localsNameBookPages_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("path");
        QTest::newRow("relative") << "page.htm"
                                  << "/page.htm";
        QTest::newRow("absolute, with a part") << "/dir/page.htm#part"
                                               << "/dir/page.htm#part";
        QTest::newRow("backslashes") << "dir\\page.htm"
                                     << "/dir/page.htm";
        // All up to and including the double colon is dropped, which leaves the path within the
        // book.
        QTest::newRow("inside a book") << "mk:@MSITStore:Spravochnik.chm::/page.htm"
                                       << "/page.htm";
        QTest::newRow("a web site") << "http://example.invalid/"
                                    << "";
        QTest::newRow("another file") << "file:///etc/passwd"
                                      << "";
        QTest::newRow("nothing") << "  "
                                 << "";
    }

    void localsNameBookPages()
    {
        QFETCH(QString, local);
        QFETCH(QString, path);
        QCOMPARE(BookPathOfLocal(local), path);
    }

    void pageTextIsWhatThePageShows()
    {
        // The page sets several traps: style, script and comment are not shown, and the > inside
        // the quoted title attribute must not end the tag.
        const PageText text = PageTextOf(
            u"<html><head><title>Цены &amp; тарифы</title><style>p { color: red }</style>"
            u"<script>var hidden = 1;</script></head><body><h1>Таблица</h1><!-- comment -->"
            u"<p title=\"a > b\">Ёмкость&nbsp;линии &#1025;</p><table><tr><td>0,6</td><td>0,692</td></tr></table>"
            u"</body></html>");
        QCOMPARE(text.title, QStringLiteral("Цены & тарифы"));
        // The heading, the paragraph and both table cells start lines of their own, and the
        // non-breaking space stays as it is.
        QCOMPARE(text.body, QStringLiteral("Таблица\nЁмкость\u00a0линии Ё\n0,6\n0,692"));
    }

    void searchFormKeepsEveryPlace()
    {
        const QString text = QStringLiteral("ЁЛКА Ёлка ёлка\u00a0ЕЛКА");
        // Capitals become small, ё becomes е and the non-breaking space a plain one, each
        // character replaced by exactly one.
        const QString form = SearchForm(text);
        QCOMPARE(form, QStringLiteral("елка елка елка елка"));
        // With equal lengths, a position found in the form is also the position in the text.
        QCOMPARE(form.size(), text.size());
    }

    void searchIndexFindsAllWordsFirst()
    {
        SearchIndex index;
        index.addPage("/a.htm", 0, u"<title>A</title><p>цена и цена</p>");
        // The word stands here three times in different cases against twice in the first page, so
        // this page must come first although it was added later.
        index.addPage("/b.htm", 0, u"<title>B</title><p>Цена, тариф, цена, ЦЕНА</p>");
        index.addPage("/c.htm", 0, u"<p>тариф</p>");
        index.addPage("/d.htm", PageLimits::MaxPageBytes + 1, u"<p>цена</p>"); // beyond the window's limits
        const QList<SearchIndex::Result> found = index.find(u"ЦЕНА");
        // The fourth page holds the word too, but the size given for it is one byte over the
        // limit, so it is missing from the results.
        QCOMPARE(found.size(), 2);
        QCOMPARE(found[0].path, QStringLiteral("/b.htm"));
        QCOMPARE(found[0].hits, 3);
        QCOMPARE(found[1].title, QStringLiteral("A"));
        // Pages with only some of the words follow those with all.
        const QList<SearchIndex::Result> both = index.find(u"тариф цена");
        QCOMPARE(both.size(), 3);
        QCOMPARE(both[0].path, QStringLiteral("/b.htm"));
        // The first page has only one of the words and the third only the other, so everyPart is
        // true for the second alone.
        QVERIFY(both[0].everyPart && !both[1].everyPart && !both[2].everyPart);
        const QList<SearchIndex::Result> tariff = index.find(u"тариф");
        // The page is looked up by path, so the test does not depend on how the results are
        // ordered.
        const auto c = std::find_if(tariff.cbegin(), tariff.cend(), [](const auto &r) { return r.path == "/c.htm"; });
        QVERIFY(c != tariff.cend());
        QCOMPARE(c->title, QStringLiteral("c.htm")); // no title: the file's name
        // A query of blanks has no words in it and finds nothing, rather than matching all pages.
        QVERIFY(index.find(u"   ").isEmpty());
    }

    void searchIndexHasRoomForSoMuch()
    {
        SearchIndex index;
        // A word to find, and a long one.
        const QString page =
            QStringLiteral("<p>я ") + QString(PageLimits::MaxPageBytes / 2 - 2, u'я') + QStringLiteral("</p>");
        int added = 0;
        // The bound of 1000 ends the loop should the index never report itself full. The number is
        // padded to three digits so that all paths have one length, on which the sum below relies.
        while (!index.full() && added < 1000) {
            index.addPage(QStringLiteral("/p%1.htm").arg(added, 3, 10, QLatin1Char('0')), page.size(), page);
            ++added;
        }
        QVERIFY(index.full());
        // Each page's text, its title (the file's name) and its path.
        const qsizetype perPage = PageLimits::MaxPageBytes / 2 + QStringLiteral("p000.htm/p000.htm").size();
        // The shown text is the letter, a space and the filler, together MaxPageBytes / 2
        // characters; title and path add 8 and 9. The division rounds down, as a page goes in
        // whole or not at all.
        QCOMPARE(index.pageCount(), int(SearchIndex::MaxCharacters / perPage));
        QCOMPARE(index.find(u"я").size(), index.pageCount());
        // The loop stops as soon as the index is full, so just the one page that did not fit is
        // counted.
        QCOMPARE(index.leftOut(SearchIndex::LeftOut::NoRoom), 1);
    }

    void buildingStopsWhenAsked()
    {
        SearchSource source;
        source.pages = {"/a.htm", "/b.htm", "/missing.htm"};
        int reads = 0;
        source.readPage = [&reads](const QString &path, qsizetype *bytes) -> std::optional<QString> {
            ++reads;
            *bytes = 10;
            if (path == QLatin1String("/missing.htm"))
                return std::nullopt;
            return QStringLiteral("<p>слово</p>");
        };
        // The callback is asked during the build whether to go on; true lets it run to the end,
        // where the missing page is skipped without failing the rest.
        const std::optional<SearchIndex> whole = BuildSearchIndex(source, [](int, int) { return true; });
        QVERIFY(whole);
        QCOMPARE(whole->pageCount(), 2);
        reads = 0;
        // At 0 pages done the callback says go on, at 1 it says stop, so a single page is read and
        // the result is empty instead of a partial index.
        QVERIFY(!BuildSearchIndex(source, [](int done, int) { return done < 1; }));
        QCOMPARE(reads, 1);
    }

    void buildingCountsEveryPageLeftOut_data()
    {
        using LeftOut = SearchIndex::LeftOut;
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("bookPages");
        QTest::addColumn<int>("indexed");
        QTest::addColumn<LeftOut>("why");
        QTest::addColumn<int>("leftOut");
        QTest::newRow("every page searched") << QStringList{"/a.htm", "/b.htm"} << 2 << 2 << LeftOut::NotListed << 0;
        // The book holds 10,001 pages and lists 2, so 9,999 count as NotListed without being read.
        QTest::newRow("the book has more than it lists")
            << QStringList{"/a.htm", "/b.htm"} << 10'001 << 2 << LeftOut::NotListed << 9'999;
        QTest::newRow("missing") << QStringList{"/a.htm", "/missing.htm"} << 2 << 1 << LeftOut::Unreadable << 1;
        QTest::newRow("too large to show") << QStringList{"/large.htm", "/a.htm"} << 2 << 1 << LeftOut::NotShown << 1;
        QStringList many;
        for (int page = 0; page < 130; ++page)
            many << QStringLiteral("/big%1.htm").arg(page, 3, 10, QLatin1Char('0'));
        // The 127 follows from PageLimits::MaxPageBytes and SearchIndex::MaxCharacters together
        // with the length of these names; changing any of them moves the split between 127 and 3.
        QTest::newRow("no room for the rest") << many << 130 << 127 << LeftOut::NoRoom << 3;
    }

    void buildingCountsEveryPageLeftOut()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, bookPages);
        QFETCH(int, indexed);
        QFETCH(SearchIndex::LeftOut, why);
        QFETCH(int, leftOut);
        // The shown text is half of MaxPageBytes in characters; the index also counts each page's
        // title and path.
        const QString big =
            QStringLiteral("<p>") + QString(PageLimits::MaxPageBytes / 2, u'я') + QStringLiteral("</p>");
        SearchSource source;
        source.pages = pages;
        source.bookPages = bookPages;
        source.readPage = [&big](const QString &path, qsizetype *bytes) -> std::optional<QString> {
            *bytes = path == QLatin1String("/large.htm") ? PageLimits::MaxPageBytes + 1 : 10;
            if (path == QLatin1String("/missing.htm"))
                return std::nullopt;
            return path.startsWith(QLatin1String("/big")) ? big : QStringLiteral("<p>слово</p>");
        };
        const std::optional<SearchIndex> index = BuildSearchIndex(source, [](int, int) { return true; });
        QVERIFY(index);
        QCOMPARE(index->pageCount(), indexed);
        QCOMPARE(index->leftOut(why), leftOut);
        QCOMPARE(index->leftOut(), leftOut); // and for no other reason
        // A page of the book is either indexed or counted as left out, so the two add up to the
        // whole: 2 + 9,999 = 10,001 in the second row.
        QCOMPARE(index->pageCount() + index->leftOut(), bookPages);
    }

    void shownTextIsCutToALine()
    {
        // Eight characters fit a limit of eight, so nothing is cut.
        QCOMPARE(ShownText(u"короткое", 8), QStringLiteral("короткое"));
        // The ellipsis counts towards the limit: seven letters and the sign make eight.
        QCOMPARE(ShownText(u"длинное слово", 8), QStringLiteral("длинное…"));
        // Not half of a character made of two.
        QCOMPARE(ShownText(u"abcdef\U0001F600gh", 8), QStringLiteral("abcdef…"));
    }

    void indexLinesStayWithinThePane()
    {
        // 32 levels of parents of 1000 characters each (one string, shared),
        // and under them 19,960 keywords.
        const QString parentName(SitemapLimits::MaxTextLength, u'р');
        QList<SitemapEntry> entries;
        for (int depth = 0; depth < SitemapLimits::MaxDepth; ++depth)
            entries.append({depth, parentName, {{parentName, QStringLiteral("parent.htm")}}});
        constexpr int Keywords = 19'960;
        // Spelled out with all its parents, a keyword would take some 32,000 characters, and all
        // of them together over 600 million, which is why the pane needs limits.
        for (int keyword = 0; keyword < Keywords; ++keyword)
            entries.append({SitemapLimits::MaxDepth, QStringLiteral("слово%1").arg(keyword), {{"", "page.htm"}}});

        const IndexLines shown = IndexLinesOf(entries);
        // An entry either gets a line or is counted as left out; none is lost silently.
        QCOMPARE(shown.lines.size() + shown.leftOut, entries.size());
        QVERIFY(shown.leftOut > 0);
        qsizetype characters = 0;
        for (const IndexLine &line : shown.lines) {
            QVERIFY(line.text.size() <= PaneLimits::MaxEntryCharacters);
            // The form used for filtering matches its line place by place, as in
            // searchFormKeepsEveryPlace.
            QCOMPARE(line.form.size(), line.text.size());
            characters += line.text.size();
        }
        // All the filter goes through at each key.
        QVERIFY(characters <= PaneLimits::MaxPaneCharacters);
        // The parents fill the lines from 0 to MaxDepth - 1, so this index is the first keyword.
        const IndexLine &first = shown.lines.at(SitemapLimits::MaxDepth);
        QVERIFY2(first.text.endsWith(QStringLiteral("…, слово0")), qPrintable(first.text)); // the keyword shows

        // A line that fits is not shortened: the parent's name, a comma and the entry's own name.
        QCOMPARE(IndexLinesOf({{0, "цены", {{"", "a.htm"}}}, {1, "адресная", {{"", "b.htm"}}}}).lines.at(1).text,
                 QStringLiteral("цены, адресная"));
    }
};

QTEST_MAIN(TestBookText)
#include "test_book_text.moc"
