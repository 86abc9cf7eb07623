#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// Full-text search over a book's pages: each page's shown text is kept in
// search form, so that a search is a scan of memory, without the book.
class SearchIndex
{
public:
    struct Result {
        QString path;
        QString title;
        int hits;
    };

    // All pages' text together, with their titles and paths, in characters:
    // many times a real book's, and small enough to keep in memory whatever
    // a book holds.
    static constexpr qsizetype MaxCharacters = 32 * 1024 * 1024;

    // Why pages of the book are not searched.
    enum class LeftOut {
        NotListed,  // beyond the list of pages the window takes from the book
        Unreadable, // missing from the book, or its reader could not read them
        NotShown,   // beyond the window's limits: the window would not show them
        NoRoom,     // once the index holds MaxCharacters
    };

    // Adds a page from its decoded HTML, unless it is left out.
    void addPage(const QString &path, qsizetype byteCount, QStringView html);
    void leaveOut(LeftOut why, qsizetype pages = 1);

    // The pages that hold every word of the query, most hits first, then in
    // the order they were added; nothing for a query without words.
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

private:
    struct Page {
        QString path;
        QString title;
        QString form; // the page's text in search form
    };
    QList<Page> m_pages;
    qsizetype m_characters = 0;
    bool m_full = false;
    qsizetype m_leftOut[int(LeftOut::NoRoom) + 1] = {};
    QString m_unlisted;
};

// What the search index is built from: a book's page list and its pages,
// read on whatever thread builds the index.
struct SearchSource {
    QStringList pages;
    qsizetype bookPages = 0; // pages listed, and any beyond the list's limits
    QString unlisted;        // why the book's page list could not be read; empty when it was
    std::function<std::optional<QString>(const QString &path, qsizetype *byteCount)> readPage;
};

// Reads every page of the source into an index, counting those left out. progress is told how many
// pages are read, of how many, and stops the work by returning false (then
// nothing is returned).
std::optional<SearchIndex> BuildSearchIndex(const SearchSource &source,
                                            const std::function<bool(int done, int total)> &progress);
