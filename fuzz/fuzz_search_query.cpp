// The search's query parser and a search with the query over a small book:
// the parts stay within the query's limits, and every passage's hit inside
// its passage.
#include "search_index.h"
#include "search_words.h"

#include <QString>
#include <cstdlib>

namespace {

// Built on the first call and kept for the life of the process, so each later input searches the
// same three pages without indexing them again.
const SearchIndex &book()
{
    static const SearchIndex index = [] {
        SearchIndex pages;
        for (const char16_t *html :
             {u"<title>Извещатели</title><p>Пожарные извещатели, «пожарная сигнализация» и шлейф.</p>",
              u"<title>Prices</title><p>Price 100 of the design; цена 0,6 за 1000 м².</p>",
              u"<title>Ёмкость</title><p>Ёмкость линии \"пожарная\" ещё оповещения αβγ x\U0001D400y.</p>"}) {
            const QStringView page(html);
            pages.addPage(QStringLiteral("/p%1.htm").arg(pages.pageCount()), page.size(), page);
        }
        return pages;
    }();
    return index;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const SearchQuery query = ParseSearchQuery(text);
    qsizetype words = 0;
    for (const QStringList &part : query.parts) {
        // The count takes in the part itself, so 1 means that no other part has the same words in
        // the same order.
        if (part.isEmpty() || query.parts.count(part) != 1)
            std::abort();
        words += part.size();
    }
    // The limit is on all parts together: a part of three words and one of two count as five.
    if (words > SearchQuery::MaxWords || query.words.size() > SearchQuery::MaxWords)
        std::abort();
    for (const QString &word : query.words) {
        if (word.isEmpty() || word.size() > SearchQuery::MaxCharacters || WordsOf(word).size() != 1)
            std::abort();
    }
    for (const SearchIndex::Result &result : book().find(text)) {
        const SearchIndex::Passage &passage = result.passage;
        // The end of a hit may equal the passage's size: a hit at 3 of length 2 just fits a text
        // of 5.
        if (passage.hitAt < 0 || passage.hitLength < 0 || passage.hitAt + passage.hitLength > passage.text.size())
            std::abort();
    }
    return 0;
}
