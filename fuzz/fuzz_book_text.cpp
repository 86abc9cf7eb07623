// A book's contents and index files and its pages as search reads them:
// the sitemap reader, the pages' shown text and the search over it, with
// the places of every hit inside the text they were found in.
#include "page_text.h"
#include "search_index.h"
#include "search_words.h"
#include "sitemap.h"

#include <QString>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const SitemapEntry &entry : ParseSitemap(bytes, "windows-1251")) {
        if (entry.depth < 0 || entry.depth > SitemapLimits::MaxDepth || entry.name.isEmpty()
            || entry.topics.size() > SitemapLimits::MaxTopicsPerEntry)
            std::abort();
        for (const SitemapTopic &topic : entry.topics)
            BookPathOfLocal(topic.local);
    }
    const QString html = QString::fromUtf8(bytes);
    const PageText text = PageTextOf(html);
    const QString form = SearchForm(text.body);
    if (form.size() != text.body.size())
        std::abort();
    // The page's own first words, as a user might search for them.
    const SearchQuery query = ParseSearchQuery(QStringView(text.body).left(24));
    for (const WordAt &word : WordsOf(form)) {
        if (word.at < 0 || word.length <= 0 || word.at + word.length > form.size())
            std::abort();
    }
    for (const WordAt &hit : FormsOf(form, query.stems())) {
        if (hit.at < 0 || hit.at + hit.length > form.size())
            std::abort();
    }
    SearchIndex index;
    index.addPage(QStringLiteral("/page.htm"), bytes.size(), html);
    index.find(QStringView(text.body).left(24));
    return 0;
}
