/*
 * Builds an in-memory index of a book's pages and answers queries from it. BuildSearchIndex reads
 * the pages in order and hands each to addPage, which stores its folded text or counts it under a
 * reason for leaving it out. find then scans the stored text alone, so it needs no access to the
 * source.
 */
#include "search_index.h"

#include "page_limits.h"
#include "page_text.h"

#include "sitemap.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

void SearchIndex::addPage(const QString &path, qsizetype byteCount, QStringView html)
{
    // Once one page has not fitted, later ones are refused too, even those small enough for the
    // room left.
    if (m_full) {
        leaveOut(LeftOut::NoRoom);
        return;
    }
    if (FitOfPage(byteCount, html) != PageFit::Fits) {
        leaveOut(LeftOut::NotShown);
        return;
    }
    const PageText text = PageTextOf(html);
    const QString title = ShownText(text.title.isEmpty() ? path.section(u'/', -1) : text.title);
    const qsizetype characters = text.body.size() + title.size() + path.size();
    // m_characters never exceeds the limit, so the subtraction cannot go below zero.
    if (characters > MaxCharacters - m_characters) {
        m_full = true;
        leaveOut(LeftOut::NoRoom);
        return;
    }
    m_characters += characters;
    m_pages.append({path, title, SearchForm(text.body)});
}

void SearchIndex::leaveOut(LeftOut why, qsizetype pages)
{
    // The reason is the index into the array, whose size is taken from NoRoom, so NoRoom must stay
    // the last value.
    m_leftOut[int(why)] += pages;
}

qsizetype SearchIndex::leftOut() const
{
    return std::accumulate(std::begin(m_leftOut), std::end(m_leftOut), qsizetype(0));
}

QList<SearchIndex::Result> SearchIndex::find(QStringView query) const
{
    const QStringList words = SearchWords(query);
    if (words.isEmpty())
        return {};
    QList<Result> results;
    for (const Page &page : m_pages) {
        int hits = 0;
        bool all = true;
        for (const QString &word : words) {
            const qsizetype count = QStringView(page.form).count(word);
            if (count == 0) {
                all = false;
                break;
            }
            hits += int(std::min<qsizetype>(count, 1'000'000));
        }
        if (all)
            results.append({page.path, page.title, hits});
    }
    std::stable_sort(results.begin(), results.end(), [](const Result &a, const Result &b) { return a.hits > b.hits; });
    return results;
}

std::optional<SearchIndex> BuildSearchIndex(const SearchSource &source,
                                            const std::function<bool(int done, int total)> &progress)
{
    SearchIndex index;
    index.setUnlisted(source.unlisted);
    const int total = int(source.pages.size());
    for (int done = 0; done < total; ++done) {
        if (!progress(done, total))
            return std::nullopt;
        qsizetype byteCount = 0;
        if (const std::optional<QString> html = source.readPage(source.pages[done], &byteCount))
            index.addPage(source.pages[done], byteCount, *html);
        else
            index.leaveOut(SearchIndex::LeftOut::Unreadable);
        if (index.full()) {
            // addPage has already counted the current page: with 10 pages and done at 3, the 6
            // after it are added here.
            index.leaveOut(SearchIndex::LeftOut::NoRoom, total - done - 1); // no room for the rest
            break;
        }
    }
    // bookPages may be less than the pages given, as it is 0 by default; the count must not go
    // down.
    index.leaveOut(SearchIndex::LeftOut::NotListed, std::max<qsizetype>(source.bookPages - total, 0));
    if (!progress(total, total))
        return std::nullopt;
    return index;
}
