/*
 * Splits text into words, brings words to their stems and reads queries. Pages and queries both go
 * through WordsOf and StemOf, so that two forms of a word meet in one stem; a change to either
 * function also parts new queries from the stems in indexes already kept. Text is expected in
 * search form, which ParseSearchQuery makes for itself.
 */
#include "search_words.h"

#include "page_text.h"

#include <libstemmer.h>

#include <memory>

namespace {

// The code point at i, and how many characters it takes.
char32_t codePointAt(QStringView text, qsizetype i, int *size)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *size = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *size = 1;
    return c.unicode();
}

// A mark (an accent written apart) belongs to the word it follows.
bool inWord(char32_t code, bool started)
{
    return QChar::isLetterOrNumber(code) || (started && QChar::isMark(code));
}

bool isCyrillic(QChar c)
{
    return c.unicode() >= 0x0400 && c.unicode() <= 0x04ff;
}

bool isLatin(QChar c)
{
    return c >= u'a' && c <= u'z';
}

struct StemmerDeleter {
    void operator()(sb_stemmer *stemmer) const { sb_stemmer_delete(stemmer); }
};
using StemmerHandle = std::unique_ptr<sb_stemmer, StemmerDeleter>;

// A word wholly Cyrillic goes to the Russian stemmer, one wholly of a to z to the English; one
// with digits, accents or both alphabets stays as it is.
class Stemmers
{
public:
    Stemmers() : m_russian(sb_stemmer_new("russian", "UTF_8")), m_english(sb_stemmer_new("english", "UTF_8")) {}

    QString stem(QStringView word)
    {
        sb_stemmer *stemmer = nullptr;
        if (std::all_of(word.begin(), word.end(), isCyrillic))
            stemmer = m_russian.get();
        else if (std::all_of(word.begin(), word.end(), isLatin))
            stemmer = m_english.get();
        // An empty word passes the all_of tests, so it is caught here, as is a stemmer that could
        // not be made.
        if (!stemmer || word.isEmpty() || word.size() > MaxStemmedWord)
            return word.toString();
        const QByteArray bytes = word.toUtf8();
        const sb_symbol *stem =
            sb_stemmer_stem(stemmer, reinterpret_cast<const sb_symbol *>(bytes.constData()), int(bytes.size()));
        if (!stem) // out of memory
            return word.toString();
        // Copied, as the stemmer keeps the buffer and overwrites it at its next call.
        return QString::fromUtf8(reinterpret_cast<const char *>(stem), sb_stemmer_length(stemmer));
    }

private:
    StemmerHandle m_russian;
    StemmerHandle m_english;
};

bool isQuote(QChar c)
{
    return c == u'"' || c == u'«' || c == u'»' || c == u'„' || c == u'“' || c == u'”';
}

} // namespace

QList<WordAt> WordsOf(QStringView text)
{
    QList<WordAt> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size();) {
        int size = 1;
        const char32_t code = codePointAt(text, i, &size);
        const bool letter = inWord(code, start >= 0);
        if (letter && start < 0)
            start = i;
        else if (!letter && start >= 0) {
            words.append({start, i - start});
            start = -1;
        }
        i += size;
    }
    // A word that reaches the end has nothing after it to close it.
    if (start >= 0)
        words.append({start, text.size() - start});
    return words;
}

QString StemOf(QStringView word)
{
    // A stemmer works in its own buffer, so each thread has its own pair, made at its first word.
    thread_local Stemmers stemmers;
    return stemmers.stem(word);
}

QList<WordAt> FormsOf(QStringView form, const QSet<QString> &stems)
{
    QList<WordAt> found;
    if (stems.isEmpty())
        return found;
    for (const WordAt &word : WordsOf(form)) {
        if (stems.contains(StemOf(form.sliced(word.at, word.length))))
            found.append(word);
    }
    return found;
}

QSet<QString> SearchQuery::stems() const
{
    QSet<QString> all;
    for (const QStringList &part : parts) {
        for (const QString &stem : part)
            all.insert(stem);
    }
    return all;
}

SearchQuery ParseSearchQuery(QStringView text)
{
    const QString form = SearchForm(text.first(std::min(text.size(), SearchQuery::MaxCharacters)));
    SearchQuery query;
    qsizetype words = 0;
    // Empty quotes add nothing and a repeated part counts once; findPart relies on no part being
    // empty.
    const auto addPart = [&query](QStringList part) {
        if (!part.isEmpty() && !query.parts.contains(part))
            query.parts.append(std::move(part));
    };
    QStringList phrase;
    bool inPhrase = false;
    qsizetype from = 0;
    // Runs between quotes alternate: outside, each word is a part; inside, the run is one.
    for (qsizetype i = 0; i <= form.size(); ++i) {
        // The end of the text closes the last run as a quote does: red "old house gives a part for
        // red and one phrase of two words.
        if (i < form.size() && !isQuote(form[i]))
            continue;
        const QStringView run = QStringView(form).sliced(from, i - from);
        for (const WordAt &at : WordsOf(run)) {
            // Leaves this run only, but the count stays over the limit, so later runs add nothing;
            // repeated words count towards it.
            if (++words > SearchQuery::MaxWords)
                break;
            const QString word = run.sliced(at.at, at.length).toString();
            if (!query.words.contains(word))
                query.words.append(word);
            if (inPhrase)
                phrase.append(StemOf(word));
            else
                addPart({StemOf(word)});
        }
        if (inPhrase)
            addPart(std::exchange(phrase, {}));
        // Any quote mark turns the phrase on or off, whatever its kind.
        inPhrase = !inPhrase;
        from = i + 1;
    }
    return query;
}
