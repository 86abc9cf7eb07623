#pragma once

#include "search_index.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class BookClient;

// A book as the help window shows it: the compiled help file through its
// reader, or the program's built-in reference. Paths are "/page.htm".
class HelpBook
{
public:
    virtual ~HelpBook() = default;

    virtual QString title() const = 0;
    // The page to show first, perhaps with "#part".
    virtual QString defaultTopic() const = 0;
    // The charset of pages and sitemaps that declare none.
    virtual QByteArray fallbackCharset() const = 0;
    // An object of the book; nothing when it is missing or cannot be read.
    virtual std::optional<QByteArray> read(const QString &objectPath) = 0;
    // The contents (.hhc) and index (.hhk) files; nothing when there are none.
    virtual std::optional<QByteArray> contents() = 0;
    virtual std::optional<QByteArray> index() = 0;
    // The book's file, by which its search index is kept in the cache;
    // empty for a book whose index is not kept.
    virtual QString bookFile() const { return {}; }
    // Opens, on the thread that calls it, a source of the book's pages of
    // its own for the search index, so that the index can be built beside
    // the window's reading.
    virtual std::function<SearchSource()> searchSourceOpener() const = 0;
};

// The compiled help file, read by its reader; the client must be readable.
class ChmHelpBook : public HelpBook
{
public:
    explicit ChmHelpBook(std::unique_ptr<BookClient> client);
    ~ChmHelpBook() override;

    QString title() const override;
    QString defaultTopic() const override;
    QByteArray fallbackCharset() const override;
    std::optional<QByteArray> read(const QString &objectPath) override;
    std::optional<QByteArray> contents() override;
    std::optional<QByteArray> index() override;
    QString bookFile() const override;
    std::function<SearchSource()> searchSourceOpener() const override;

    BookClient &client() { return *m_client; }

private:
    std::unique_ptr<BookClient> m_client;
};

// A page's bytes decoded as the window decodes them.
QString DecodedPage(const QByteArray &bytes, const QByteArray &fallbackCharset);
