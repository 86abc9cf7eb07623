/*
 * Keeps pages as lists of numbered word stems and answers queries from them. Adding a page splits
 * its text into words and turns each into a stem id; the ids of all pages lie end to end in shared
 * lists, where a page knows its own stretch. A search looks for each part of the query in turn,
 * adds up scores by page, sorts the pages and cuts a passage from each. Page numbers and stem ids
 * are places in lists, so pages and stems are only appended.
 */
#include "search_index.h"

#include "page_limits.h"
#include "page_text.h"
#include "search_words.h"
#include "sitemap.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// BM25's usual constants: how soon more hits of a word stop counting, and
// how much a long page's hits count for less.
constexpr double SaturationK1 = 1.2;
constexpr double LengthB = 0.75;

bool isWordCharacter(QChar c)
{
    // Half of a surrogate pair counts too, so that a passage is not cut between the halves.
    return c.isLetterOrNumber() || c.isMark() || c.isSurrogate();
}

// Whether the stems stand at `at` in words, one after another.
bool standsAt(const quint32 *words, qsizetype count, qsizetype at, const QList<quint32> &stems)
{
    // The list goes on with the next page's words: without this check a phrase could run from one
    // page into another, or past the list's end.
    if (at + stems.size() > count)
        return false;
    for (qsizetype i = 0; i < stems.size(); ++i) {
        if (words[at + i] != stems[i])
            return false;
    }
    return true;
}

} // namespace

// Where a part of the query stands in each page.
struct SearchIndex::PartFound {
    QList<quint32> count;   // times in the page's text
    QList<qsizetype> first; // its first word there, or -1
    QList<bool> inTitle;
    qsizetype words = 0; // its length in words
};

// A new stem's id is its place in both m_stems and m_postings, so the two grow together: with 7
// stems known, the next gets 7. A stem met only in titles has a list of postings too, an empty
// one.
quint32 SearchIndex::stemId(const QString &stem)
{
    const auto known = m_stemIds.constFind(stem);
    if (known != m_stemIds.constEnd())
        return *known;
    const quint32 id = quint32(m_stems.size());
    m_stems.append(stem);
    m_stemIds.insert(stem, id);
    m_postings.append(QList<Posting>());
    return id;
}

// Page after page: a stem's postings end with the page being added, if it has the stem.
void SearchIndex::addPosting(const Page &page, quint32 pageNumber)
{
    // page.words must be set by now. Stems 5, 7, 5 on page 3 leave {3, 2} last in stem 5's list
    // and {3, 1} last in stem 7's.
    for (qsizetype word = page.firstWord; word < page.firstWord + page.words; ++word) {
        QList<Posting> &postings = m_postings[m_wordStems[word]];
        if (!postings.isEmpty() && postings.last().page == pageNumber)
            ++postings.last().count;
        else
            postings.append({pageNumber, 1});
    }
}

// A book says the same words again and again: each is stemmed once.
quint32 SearchIndex::stemIdOfWord(QStringView word)
{
    const QString key = word.toString();
    const auto known = m_wordStemIds.constFind(key);
    if (known != m_wordStemIds.constEnd())
        return *known;
    const quint32 id = stemId(StemOf(word));
    m_wordStemIds.insert(key, id);
    return id;
}

void SearchIndex::addPage(const QString &path, qsizetype byteCount, QStringView html)
{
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
    // A page goes in whole or not at all, and the first without room closes the index to those
    // after it, even short ones.
    if (characters > MaxCharacters - m_characters) {
        m_full = true;
        leaveOut(LeftOut::NoRoom);
        return;
    }
    m_characters += characters;
    // The firsts are the lists' lengths before this page's words go in; both counts stay 0 until
    // the words are there to be counted.
    Page page{path, title, text.body, m_wordStems.size(), 0, m_titleStems.size(), 0};
    // Has a character for each of the body's, so word.at is a place in the body too, where
    // passageOf cuts it.
    const QString form = SearchForm(text.body);
    for (const WordAt &word : WordsOf(form)) {
        m_wordStems.append(stemIdOfWord(QStringView(form).sliced(word.at, word.length)));
        m_wordAt.append(quint32(word.at));
    }
    page.words = m_wordStems.size() - page.firstWord;
    const QString titleForm = SearchForm(title);
    for (const WordAt &word : WordsOf(titleForm))
        m_titleStems.append(stemIdOfWord(QStringView(titleForm).sliced(word.at, word.length)));
    page.titleWords = m_titleStems.size() - page.firstTitleWord;
    // The number is the place the page takes in m_pages just below, so it is read before the
    // append.
    addPosting(page, quint32(m_pages.size()));
    m_pages.append(std::move(page));
}

void SearchIndex::leaveOut(LeftOut why, qsizetype pages)
{
    m_leftOut[int(why)] += pages;
}

qsizetype SearchIndex::leftOut() const
{
    return std::accumulate(std::begin(m_leftOut), std::end(m_leftOut), qsizetype(0));
}

// The part must have a stem, as its first one is looked up; ParseSearchQuery adds no empty parts.
// A phrase matches only where its stems stand side by side in its order.
SearchIndex::PartFound SearchIndex::findPart(const QStringList &part) const
{
    PartFound found;
    found.count.fill(0, m_pages.size());
    found.first.fill(-1, m_pages.size());
    found.inTitle.fill(false, m_pages.size());
    found.words = part.size();
    QList<quint32> stems;
    for (const QString &stem : part) {
        const auto known = m_stemIds.constFind(stem);
        if (known == m_stemIds.constEnd())
            return found; // a word no page has
        stems.append(*known);
    }
    // The pages whose text has its first word are the only ones that may have it all.
    for (const Posting &posting : m_postings[stems.first()]) {
        const Page &page = m_pages[posting.page];
        const quint32 *words = m_wordStems.constData() + page.firstWord;
        for (qsizetype at = 0; at < page.words; ++at) {
            if (standsAt(words, page.words, at, stems)) {
                if (found.count[posting.page]++ == 0)
                    found.first[posting.page] = at;
                // Hits do not overlap: the phrase "no no" counts once in "no no no".
                at += stems.size() - 1;
            }
        }
    }
    // Postings tell of the body text only, so every title is gone through; one match there is
    // enough.
    for (qsizetype number = 0; number < m_pages.size(); ++number) {
        const Page &page = m_pages[number];
        const quint32 *words = m_titleStems.constData() + page.firstTitleWord;
        for (qsizetype at = 0; at < page.titleWords && !found.inTitle[number]; ++at)
            found.inTitle[number] = standsAt(words, page.titleWords, at, stems);
    }
    return found;
}

SearchIndex::Passage SearchIndex::passageOf(const Page &page, qsizetype word, qsizetype words) const
{
    const QString &body = page.body;
    if (word < 0) { // the hits are in the title: the page's beginning
        qsizetype end = std::min(body.size(), PassageBefore + PassageAfter);
        // Backs out of a word split by the cut at 120 characters.
        while (end < body.size() && end > 0 && isWordCharacter(body[end]) && isWordCharacter(body[end - 1]))
            --end;
        QString text = body.left(end).replace(u'\n', u' ');
        if (end < body.size())
            text += u'…';
        return {text, 0, 0};
    }
    const qsizetype hitAt = m_wordAt[page.firstWord + word];
    // m_wordAt has only the words' beginnings, so the hit's end is walked to from its last word.
    const qsizetype last = m_wordAt[page.firstWord + word + words - 1];
    qsizetype hitEnd = last;
    while (hitEnd < body.size() && isWordCharacter(body[hitEnd]))
        ++hitEnd;
    // A hit at 100 gives 60; if a word covers 60 to 63 and a space follows, start moves on to 65.
    // The hit then stands at 35 in the passage, or 36 after the ellipsis.
    qsizetype start = std::max<qsizetype>(0, hitAt - PassageBefore);
    while (start > 0 && start < hitAt && isWordCharacter(body[start - 1]))
        ++start; // not from the middle of a word
    qsizetype end = std::min(body.size(), hitEnd + PassageAfter);
    while (end < body.size() && end > hitEnd && isWordCharacter(body[end]))
        --end;
    Passage passage;
    // Line breaks are replaced one for one, which keeps hitAt true.
    passage.text = body.mid(start, end - start).replace(u'\n', u' ');
    passage.hitAt = hitAt - start;
    passage.hitLength = hitEnd - hitAt;
    if (start > 0) {
        passage.text.prepend(u'…');
        ++passage.hitAt;
    }
    if (end < body.size())
        passage.text += u'…';
    return passage;
}

QList<SearchIndex::Result> SearchIndex::find(QStringView text) const
{
    return find(ParseSearchQuery(text));
}

QList<SearchIndex::Result> SearchIndex::find(const SearchQuery &query) const
{
    if (query.isEmpty() || m_pages.isEmpty())
        return {};
    const qsizetype pages = m_pages.size();
    // At least 1, as it divides below and every page may be without words.
    const double averageWords = std::max(1.0, double(m_wordStems.size()) / double(pages));
    QList<int> parts(pages, 0);
    QList<int> titleParts(pages, 0);
    QList<double> score(pages, 0.0);
    QList<qsizetype> first(pages, -1);
    QList<qsizetype> firstWords(pages, 0);
    for (const QStringList &part : query.parts) {
        const PartFound found = findPart(part);
        const qsizetype having = std::count_if(found.count.cbegin(), found.count.cend(), [](quint32 n) { return n; });
        // A rarer part weighs more: of 10 pages, a part in 1 gets ln(1 + 9.5 / 1.5), about 1.99,
        // and a part in all 10 about 0.05. The 1 added keeps the weight above zero.
        const double idf = std::log(1.0 + (double(pages - having) + 0.5) / (double(having) + 0.5));
        for (qsizetype page = 0; page < pages; ++page) {
            const quint32 count = found.count[page];
            if (count == 0 && !found.inTitle[page])
                continue;
            ++parts[page];
            titleParts[page] += found.inTitle[page] ? 1 : 0;
            const double length = double(m_pages[page].words) / averageWords;
            // In a page of average length, 1 hit gives the weight once and 10 hits about 1.96
            // times, never as much as 2.2. A part in the title only adds 0 here and tells through
            // titleParts.
            score[page] += idf * count * (SaturationK1 + 1) / (count + SaturationK1 * (1 - LengthB + LengthB * length));
            // The passage shows the earliest hit of any part, with that part's length, so that a
            // phrase is marked whole.
            if (count > 0 && (first[page] < 0 || found.first[page] < first[page])) {
                first[page] = found.first[page];
                firstWords[page] = found.words;
            }
        }
    }
    // Words are counted here, not parts: with "open" three times and "file" twice, a page found
    // for the phrase "open file" has 5 hits, even if the two stand together once.
    QList<int> hits(pages, 0);
    for (const QString &stem : query.stems()) {
        const auto known = m_stemIds.constFind(stem);
        if (known == m_stemIds.constEnd())
            continue;
        for (const Posting &posting : m_postings[*known])
            hits[posting.page] += int(posting.count);
    }
    QList<qsizetype> order;
    for (qsizetype page = 0; page < pages; ++page) {
        if (parts[page] > 0)
            order.append(page);
    }
    // The order starts by page number, which a stable sort keeps among equals.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (parts[a] != parts[b])
            return parts[a] > parts[b];
        if (titleParts[a] != titleParts[b])
            return titleParts[a] > titleParts[b];
        return score[a] > score[b];
    });
    QList<Result> results;
    results.reserve(order.size());
    for (const qsizetype page : order) {
        const Page &found = m_pages[page];
        results.append({found.path, found.title, hits[page], parts[page] == query.parts.size(),
                        passageOf(found, first[page], firstWords[page])});
    }
    return results;
}

qsizetype SearchIndex::textBytes() const
{
    return m_characters * qsizetype(sizeof(QChar));
}

qsizetype SearchIndex::memoryBytes() const
{
    qsizetype bytes = textBytes() + m_pages.capacity() * qsizetype(sizeof(Page));
    bytes += (m_wordStems.capacity() + m_wordAt.capacity() + m_titleStems.capacity()) * qsizetype(sizeof(quint32));
    for (const QString &stem : m_stems)
        bytes += stem.capacity() * qsizetype(sizeof(QChar)) + qsizetype(sizeof(QString));
    // A hash node holds its key and value, and the hash a byte or so of span for each.
    bytes += (m_stemIds.size() + m_wordStemIds.size()) * qsizetype(sizeof(QString) + sizeof(quint32) + 2);
    // The keys of m_stemIds share their characters with m_stems, counted above; these words have
    // their own.
    for (auto word = m_wordStemIds.cbegin(); word != m_wordStemIds.cend(); ++word)
        bytes += word.key().capacity() * qsizetype(sizeof(QChar));
    for (const QList<Posting> &postings : m_postings)
        bytes += postings.capacity() * qsizetype(sizeof(Posting)) + qsizetype(sizeof(QList<Posting>));
    return bytes;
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
            // Of 100 pages, when the one at 40 finds no room, addPage counts that one and 59 are
            // added here.
            index.leaveOut(SearchIndex::LeftOut::NoRoom, total - done - 1); // no room for the rest
            break;
        }
    }
    index.leaveOut(SearchIndex::LeftOut::NotListed, std::max<qsizetype>(source.bookPages - total, 0));
    if (!progress(total, total))
        return std::nullopt;
    return index;
}
