#pragma once

#include "search_words.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// Full-text search over a book's pages by words: each page's shown text is
// kept with the stems of its words, so that a search is a look-up in memory,
// without the book, and finds every form of the words it is asked for.
class SearchIndex
{
public:
    // A short piece of a page's text around its first hit, on one line.
    struct Passage {
        QString text;
        qsizetype hitAt = 0;
        qsizetype hitLength = 0; // 0 when the page has its hits in its title only
    };

    struct Result {
        QString path;
        QString title;
        int hits;       // words of the page's text that are forms of the query's words
        bool everyPart; // whether it has every word and phrase of the query
        Passage passage;
    };

    // All pages' text together, with their titles and paths, in characters:
    // many times a real book's, and small enough to keep in memory whatever
    // a book holds.
    static constexpr qsizetype MaxCharacters = 32 * 1024 * 1024;
    // Characters of a passage shown before its hit and after it.
    static constexpr qsizetype PassageBefore = 40;
    static constexpr qsizetype PassageAfter = 80;

    // Why pages of the book are not searched.
    enum class LeftOut {
        NotListed,  // beyond the list of pages the window takes from the book
        Unreadable, // missing from the book, or its reader could not read them
        NotShown,   // beyond the window's limits: the window would not show them
        NoRoom,     // once the index holds MaxCharacters
    };
    static constexpr int LeftOutReasons = int(LeftOut::NoRoom) + 1;

    // Adds a page from its decoded HTML, unless it is left out.
    void addPage(const QString &path, qsizetype byteCount, QStringView html);
    void leaveOut(LeftOut why, qsizetype pages = 1);

    // The pages that hold any word or phrase of the query (see
    // ParseSearchQuery): those with all of them first, then those with the
    // query's words in their titles, then by relevance (BM25 over the
    // stems), then in the order they were added; nothing for a query
    // without words.
    QList<Result> find(const SearchQuery &query) const;
    QList<Result> find(QStringView query) const;

    int pageCount() const { return int(m_pages.size()); }
    // Whether a page was left out for want of room.
    bool full() const { return m_full; }
    qsizetype leftOut(LeftOut why) const { return m_leftOut[int(why)]; }
    qsizetype leftOut() const;
    // Why the book's list of pages could not be read, so that none was
    // searched; empty when it was read.
    QString unlisted() const { return m_unlisted; }
    void setUnlisted(const QString &why) { m_unlisted = why; }
    // Whether every page the book lists could be read: an index that would
    // be the same when built again.
    bool lasting() const { return m_unlisted.isEmpty() && leftOut(LeftOut::Unreadable) == 0; }

    // The pages' text with their titles and paths, and the memory the index
    // takes, in bytes.
    qsizetype textBytes() const;
    qsizetype memoryBytes() const;

private:
    friend class SearchCacheFormat;

    struct Page {
        QString path;
        QString title;
        QString body;            // the text the page shows
        qsizetype firstWord = 0; // its words in m_wordStems and m_wordAt
        qsizetype words = 0;
        qsizetype firstTitleWord = 0; // its title's words in m_titleStems
        qsizetype titleWords = 0;
    };
    struct Posting {
        quint32 page;
        quint32 count;
    };
    struct PartFound;

    quint32 stemId(const QString &stem);
    quint32 stemIdOfWord(QStringView word);
    void addPosting(const Page &page, quint32 pageNumber);
    PartFound findPart(const QStringList &part) const;
    Passage passageOf(const Page &page, qsizetype word, qsizetype words) const;

    QList<Page> m_pages;
    QList<QString> m_stems; // by their ids
    QHash<QString, quint32> m_stemIds;
    QHash<QString, quint32> m_wordStemIds; // by the words of the pages added, in search form
    QList<quint32> m_wordStems;            // every page's words, page after page
    QList<quint32> m_wordAt;               // where each stands in its page's body
    QList<quint32> m_titleStems;           // every page's title's words
    QList<QList<Posting>> m_postings;      // by stem: the pages whose text has it, and how often
    qsizetype m_characters = 0;
    bool m_full = false;
    qsizetype m_leftOut[LeftOutReasons] = {};
    QString m_unlisted;
};

// What the search index is built from: a book's page list and its pages,
// read on whatever thread builds the index.
struct SearchSource {
    QStringList pages;
    qsizetype bookPages = 0; // pages listed, and any beyond the list's limits
    QString unlisted;        // why the book's page list could not be read; empty when it was
    std::function<std::optional<QString>(const QString &path, qsizetype *byteCount)> readPage;
    // What tells this version of the book from any other, for keeping its
    // index in the cache; empty for a book that is not kept.
    QByteArray version;
};

// Reads every page of the source into an index, counting those left out. progress is told how many
// pages are read, of how many, and stops the work by returning false (then
// nothing is returned).
std::optional<SearchIndex> BuildSearchIndex(const SearchSource &source,
                                            const std::function<bool(int done, int total)> &progress);
