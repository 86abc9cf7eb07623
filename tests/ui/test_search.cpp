// The reference book's search: words and their forms, phrases, ranking,
// passages, the query parser and the index kept in the cache.
#include "page_text.h"
#include "search_cache.h"
#include "search_index.h"
#include "search_words.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Plain pointers to UTF-8 literals; bookIndex() decodes them when it builds the pages.
struct BookPage {
    const char *path;
    const char *title;
    const char *body;
};

// A small book of our own, a sentence or two a page.
const BookPage Book[] = {
    {"/detectors.htm", "Извещатели", "Пожарные извещатели ставят в каждом помещении. Ручной извещатель — у выхода."},
    {"/lines.htm", "Шлейфы", "Шлейф соединяет прибор с извещателями. Пожарная сигнализация работает круглосуточно."},
    {"/alarm.htm", "Сигнализация", "Сигнализация пожарная и охранная."},
    {"/warning.htm", "Оповещение", "Система оповещения и управления эвакуацией."},
    {"/extra.htm", "Дополнительно", "Ещё одна строка о ёлке."},
    {"/prices.htm", "Цены", "Площадь до 1000 м²: цена 100. Price of the design."},
    {"/rates.htm", "Ставки", "Тариф и цена. Цена, цена и снова цена."},
    {"/other.htm", "Прочее", "Тариф, тариф, тариф, тариф, тариф и одна цена среди многих других слов этой страницы."},
};

// Builds a new index at each call, so a test may change its own without touching another's. Title
// and body are put into real HTML, so the index has to take the title from the head itself. The
// page size is passed in UTF-8 bytes, as the text is mostly Cyrillic.
SearchIndex bookIndex()
{
    SearchIndex index;
    for (const BookPage &page : Book) {
        const QString html = QStringLiteral("<html><head><title>%1</title></head><body><p>%2</p></body></html>")
                                 .arg(QString::fromUtf8(page.title), QString::fromUtf8(page.body));
        index.addPage(QString::fromUtf8(page.path), html.toUtf8().size(), html);
    }
    return index;
}

// Keeps the order of the results, so comparing the paths checks the ranking as well as which pages
// were found.
QStringList pathsOf(const QList<SearchIndex::Result> &results)
{
    QStringList paths;
    for (const SearchIndex::Result &result : results)
        paths << result.path;
    return paths;
}

QStringList foundBy(const SearchIndex &index, const QString &query)
{
    return pathsOf(index.find(query));
}

} // namespace

// Most tests search the small book above, whose pages are worded so that one query tells similar
// pages apart. Changing a word there can change the hits, the ranking and the passages expected in
// several tests.
class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void queriesFindTheirPages_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("pages");
        // Decodes the query from UTF-8. The pages are listed in the order of rank, best first.
        const auto row = [](const char *name, const char *query, const QStringList &pages) {
            QTest::newRow(name) << QString::fromUtf8(query) << pages;
        };
        // The page with the word in its title first.
        row("a word", "извещатель", {"/detectors.htm", "/lines.htm"});
        row("another form of it", "извещателей", {"/detectors.htm", "/lines.htm"});
        row("capitals", "ИЗВЕЩАТЕЛЯМИ", {"/detectors.htm", "/lines.htm"});
        row("ё typed for е", "ёлка", {"/extra.htm"});
        row("е typed for ё", "еще", {"/extra.htm"}); // not «оповещения»
        // «опове» begins the title and a body word of /warning.htm, yet finds nothing: words are
        // compared by whole stems, not by their beginnings.
        row("no part of a word", "опове", {});
        row("digits are words", "100", {"/prices.htm"}); // not 1000
        // Both words are plural in the query and singular in the page, «Price of the design», so
        // they meet only by their stems.
        row("English words by their stems", "prices designs", {"/prices.htm"});
        row("a phrase, in order", "\"пожарная сигнализация\"", {"/lines.htm"});
        row("a phrase in other quotes and forms", "«пожарной сигнализации»", {"/lines.htm"});
        // /alarm.htm has the two words only in this order and /lines.htm only in the other, so
        // this row and the two above show that the order inside quotes matters.
        row("a phrase out of order", "«сигнализация пожарная»", {"/alarm.htm"});
        // Both words, the one with them in its title first; then one word.
        row("several words", "пожарная сигнализация", {"/alarm.htm", "/lines.htm", "/detectors.htm"});
        // The phrase is one part of the query beside the single word: /alarm.htm has both words of
        // the phrase but in the wrong order, and is left out.
        row("a word and a phrase", "прибор «пожарная сигнализация»", {"/lines.htm"});
        // BM25: more of the word in a shorter page first.
        row("ranked by relevance", "цена", {"/prices.htm", "/rates.htm", "/other.htm"});
        row("nothing", "лифт", {});
        // A query with no word left in it finds no page, rather than every page.
        row("no words", " ,; «» ", {});
    }

    void queriesFindTheirPages()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, pages);
        QCOMPARE(foundBy(bookIndex(), query), pages);
    }

    void eachResultHasAPassageAroundItsFirstHit()
    {
        const QList<SearchIndex::Result> found = bookIndex().find(u"извещатель");
        // The results come in rank order: found[0] is /detectors.htm, with the word in its title,
        // and found[1] is /lines.htm.
        QCOMPARE(found.size(), 2);
        const SearchIndex::Passage &lines = found[1].passage;
        QCOMPARE(lines.text.mid(lines.hitAt, lines.hitLength), QStringLiteral("извещателями"));
        // The hit is near the start of the page, so the passage begins with the body's first
        // words, with no ellipsis and without the title.
        QVERIFY2(lines.text.startsWith(QStringLiteral("Шлейф соединяет")), qPrintable(lines.text));
        QCOMPARE(found[1].hits, 1);
        // The title «Извещатели» matches as well but is not in this count, which covers the two
        // hits in the body.
        QCOMPARE(found[0].hits, 2); // «извещатели», «извещатель»

        const SearchIndex::Passage phrase = bookIndex().find(u"\"пожарная сигнализация\"").at(0).passage;
        // For a phrase the hit spans all its words and the space between them, and the passage
        // keeps the capitals of the page although the query has none.
        QCOMPARE(phrase.text.mid(phrase.hitAt, phrase.hitLength), QStringLiteral("Пожарная сигнализация"));
    }

    void aLongPageGivesAShortPassage()
    {
        SearchIndex index;
        // One hundred words of six characters, space included, go on each side of the hit, so the
        // passage has to be cut at both ends.
        const QString words = QStringLiteral("слово ").repeated(100);
        const QString html = QStringLiteral("<p>%1найти %1</p>").arg(words);
        index.addPage("/long.htm", html.size(), html);
        const SearchIndex::Passage passage = index.find(u"найти").at(0).passage;
        QVERIFY(passage.text.size() <= SearchIndex::PassageBefore + SearchIndex::PassageAfter + 7);
        // An ellipsis at each end shows that text was left out there. It is part of the passage,
        // so hitAt has to count the leading one, which the next check proves.
        QVERIFY(passage.text.startsWith(u'…') && passage.text.endsWith(u'…'));
        QCOMPARE(passage.text.mid(passage.hitAt, passage.hitLength), QStringLiteral("найти"));
        // Skips the ellipsis: the cut must fall between words, not inside one.
        QVERIFY2(passage.text.mid(1).startsWith(QStringLiteral("слово ")), qPrintable(passage.text)); // whole words
    }

    void formsOfTheQuerysWordsAreFoundInAText()
    {
        // FormsOf is given text already in search form, here lower case, and the positions it
        // returns point into that text, not into the original.
        const QString text = SearchForm(u"Извещатель, извещателей; ИЗВЕЩАТЕЛЯМИ и переизвещатель");
        const SearchQuery query = ParseSearchQuery(u"извещатели");
        const QList<WordAt> found = FormsOf(text, query.stems());
        // Three, not four: «переизвещатель» ends in the same letters but is a different word.
        QCOMPARE(found.size(), 3);
        QCOMPARE(text.mid(found[2].at, found[2].length), QStringLiteral("извещателями"));
    }

    // In parts each inner list is one thing to find, by stems: one stem for a word, several for a
    // phrase. In words stand the words themselves, lower-cased and with ё as е, without regard to
    // phrases.
    void queryIsParsedIntoWordsAndPhrases_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<QStringList>>("parts");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("words") << "Пожарная  СИГНАЛИЗАЦИЯ" << QList<QStringList>{{"пожарн"}, {"сигнализац"}}
                               << QStringList{"пожарная", "сигнализация"};
        QTest::newRow("a phrase") << "\"пожарная сигнализация\" шлейф"
                                  << QList<QStringList>{{"пожарн", "сигнализац"}, {"шлейф"}}
                                  << QStringList{"пожарная", "сигнализация", "шлейф"};
        // A quote that is never closed makes a phrase of all that follows it, up to the end of the
        // query.
        QTest::newRow("a phrase left open")
            << "шлейф «пожарная сигнализация" << QList<QStringList>{{"шлейф"}, {"пожарн", "сигнализац"}}
            << QStringList{"шлейф", "пожарная", "сигнализация"};
        // Both forms have one stem, so there is one part to find, but both forms are kept in
        // words.
        QTest::newRow("a word twice") << "цена цены" << QList<QStringList>{{"цен"}} << QStringList{"цена", "цены"};
        QTest::newRow("punctuation and ё")
            << "ёмкость, (линии)!" << QList<QStringList>{{"емкост"}, {"лин"}} << QStringList{"емкость", "линии"};
        // Quotes with nothing inside must not leave an empty part behind.
        QTest::newRow("empty quotes") << "\"\" «»" << QList<QStringList>{} << QStringList{};
    }

    void queryIsParsedIntoWordsAndPhrases()
    {
        QFETCH(QString, query);
        QFETCH(QList<QStringList>, parts);
        QFETCH(QStringList, words);
        const SearchQuery parsed = ParseSearchQuery(query);
        QCOMPARE(parsed.parts, parts);
        QCOMPARE(parsed.words, words);
    }

    void queryIsBounded()
    {
        // A word repeated 200 times is still one part, so repeats do not use up the limit on
        // words.
        const SearchQuery many = ParseSearchQuery(QStringLiteral("слово ").repeated(200));
        QCOMPARE(many.parts.size(), 1);
        QString words;
        // The words w0 to w99 all differ, so none is dropped as a repeat and only MaxWords can
        // hold the number of parts down.
        for (int word = 0; word < 100; ++word)
            words += QStringLiteral("w%1 ").arg(word);
        QCOMPARE(ParseSearchQuery(words).parts.size(), SearchQuery::MaxWords);
        // Twice the allowed length without a space: the query is cut inside the word instead of
        // the word being dropped.
        const SearchQuery longWord = ParseSearchQuery(QString(SearchQuery::MaxCharacters * 2, u'я'));
        QCOMPARE(longWord.words.at(0).size(), SearchQuery::MaxCharacters);
    }

    void wordsAreLettersAndDigitsOfAnyScript()
    {
        // The letter U+1D400 takes two UTF-16 units. Looked at one by one, neither unit is a
        // letter and the word would fall apart around it. The comma in 12,5 does divide, giving
        // two words.
        const QString text = QStringLiteral("αβγ-δ 12,5 x\U0001D400y ä");
        QStringList words;
        for (const WordAt &word : WordsOf(text))
            words << text.mid(word.at, word.length);
        QCOMPARE(words, QStringList({"αβγ", "δ", "12", "5", "x\U0001D400y", "ä"}));
    }

    // The index is stored with a version of the book and is given back only for that same version.
    // The copy read back must find the same pages in the same order, with the same first passage.
    void theIndexIsKeptAndReadBack()
    {
        QTemporaryDir folder;
        const QString file = SearchCacheFile(folder.path(), QStringLiteral("/books/Справочник.chm"));
        const SearchIndex index = bookIndex();
        QVERIFY(WriteCachedIndex(file, "version 1", index));
        const std::optional<SearchIndex> kept = ReadCachedIndex(file, "version 1");
        QVERIFY(kept);
        QCOMPARE(kept->pageCount(), index.pageCount());
        // The queries cover a plain word, a phrase, ranking and ё. Each finds at least one page,
        // which at(0) below relies on.
        for (const char *query : {"извещатель", "«пожарная сигнализация»", "цена", "ещё"}) {
            const QList<SearchIndex::Result> found = kept->find(QString::fromUtf8(query));
            QCOMPARE(pathsOf(found), foundBy(index, QString::fromUtf8(query)));
            QCOMPARE(found.at(0).passage.text, index.find(QString::fromUtf8(query)).at(0).passage.text);
        }
        QVERIFY(!ReadCachedIndex(file, "version 2")); // the book has changed
        // read before the book's version is known, then told by it
        const std::optional<CachedIndex> unchecked = ReadCachedIndex(file);
        QVERIFY(unchecked);
        QCOMPARE(unchecked->index.pageCount(), index.pageCount());
        QVERIFY(unchecked->isOf("version 1"));
        QVERIFY(!unchecked->isOf("version 2"));
        // An empty version matches nothing, so a book whose version could not be told does not
        // pass for the one indexed.
        QVERIFY(!unchecked->isOf(QByteArray()));
        // Another book's path leads to another cache file, so the index written above is not found
        // for it.
        QVERIFY(!ReadCachedIndex(SearchCacheFile(folder.path(), QStringLiteral("/books/other.chm")), "version 1"));
    }

    void aDamagedCacheFileIsNotUsed_data()
    {
        // Where to change a byte: counted from the end when negative, from the start when
        // positive, and 0 for no change.
        QTest::addColumn<int>("at");
        // The length to keep plus one, so that 0 can mean no cut: 200 keeps 199 bytes and 1 keeps
        // none.
        QTest::addColumn<int>("cutTo");
        QTest::newRow("a byte changed in the index") << -100 << 0;
        QTest::newRow("a byte changed in the header") << 5 << 0;
        QTest::newRow("cut short") << 0 << 200;
        QTest::newRow("empty") << 0 << 1;
    }

    void aDamagedCacheFileIsNotUsed()
    {
        QFETCH(int, at);
        QFETCH(int, cutTo);
        QTemporaryDir folder;
        const QString file = folder.filePath("book.index");
        QVERIFY(WriteCachedIndex(file, "v", bookIndex()));
        QFile bytes(file);
        QVERIFY(bytes.open(QIODevice::ReadWrite));
        QByteArray content = bytes.readAll();
        if (at != 0)
            content[at < 0 ? content.size() + at : at] ^= 0x20;
        if (cutTo != 0)
            content.truncate(cutTo - 1);
        // readAll() left the position at the old end and resize() does not move it back, so
        // without the seek the content would be written after a gap.
        QVERIFY(bytes.resize(0) && bytes.seek(0) && bytes.write(content) == content.size());
        // Closing writes out what is still buffered; the read below opens the file anew and must
        // see all of it.
        bytes.close();
        QVERIFY(!ReadCachedIndex(file, "v"));
        QVERIFY(WriteCachedIndex(file, "v", bookIndex())); // and it is made again
        QVERIFY(ReadCachedIndex(file, "v"));
    }

    // The link points to a valid cache file of the right version, so the link itself is the only
    // reason left to refuse it.
    void aLinkIsNeitherReadNorWritten()
    {
        QTemporaryDir folder;
        const QString real = folder.filePath("real.index");
        const QString link = folder.filePath("link.index");
        QVERIFY(WriteCachedIndex(real, "v", bookIndex()));
        QVERIFY(QFile::link(real, link));
        QVERIFY(!ReadCachedIndex(link, "v"));
        QVERIFY(!WriteCachedIndex(link, "v", bookIndex()));
        // The refused write must not have put a plain file in place of the link.
        QVERIFY(QFileInfo(link).isSymLink());
    }

    void anIndexMissingPagesIsNotKept()
    {
        QTemporaryDir folder;
        SearchIndex index = bookIndex();
        index.leaveOut(SearchIndex::LeftOut::Unreadable); // the reader may read it next time
        QVERIFY(!WriteCachedIndex(folder.filePath("book.index"), "v", index));
        // The refusal must leave no file at this path, or the next start could take an index
        // without all its pages for a full one.
        QVERIFY(!QFile::exists(folder.filePath("book.index")));
    }

    void theIndexTakesLittleMoreThanTheText()
    {
        const SearchIndex index = bookIndex();
        // Only a lower bound for the small book, where fixed costs weigh too much for a useful
        // ratio: the index holds more than the text.
        QVERIFY(index.memoryBytes() > index.textBytes());
        SearchIndex large;
        // 200 sentences of six words on each of 50 pages make 60,000 words, so the cost of each
        // word's place outweighs the fixed costs in the ratio below.
        const QString html = QStringLiteral("<p>%1</p>")
                                 .arg(QStringLiteral("Стоимость проектирования определяется по "
                                                     "площади объекта. ")
                                          .repeated(200));
        for (int page = 0; page < 50; ++page)
            large.addPage(QStringLiteral("/p%1.htm").arg(page), html.size(), html);
        QVERIFY2(large.memoryBytes() < 4 * large.textBytes(),
                 qPrintable(QStringLiteral("%1 of %2").arg(large.memoryBytes()).arg(large.textBytes())));
    }
};

QTEST_MAIN(TestSearch)
#include "test_search.moc"
