#pragma once

#include "search_index.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

// Builds a book's search index on a thread of its own, so that the window
// answers while a large book is read, and tells the object's thread how far
// it is and then the index. A book opened before has its index from the
// cache file (none: no cache), read while the book's own reader for the
// index starts, and a book read anew leaves it there.
class BackgroundSearch : public QObject
{
    Q_OBJECT

public:
    using Progress = std::function<void(int done, int total)>;
    using Built = std::function<void(SearchIndex index)>;

    BackgroundSearch(std::function<SearchSource()> openSource, const QString &cacheFile, Progress progress,
                     Built built);
    // Stops the work, a page being read included, and waits for it to end.
    ~BackgroundSearch() override;

private:
    void run(const std::function<SearchSource()> &openSource);
    void tell(const SearchIndex &index);

    const QString m_cacheFile;
    Progress m_progress;
    Built m_built;
    std::atomic<bool> m_stopping{false};
    // A QThread, not a bare thread: the reader process it runs needs its event dispatcher.
    std::unique_ptr<QThread> m_thread;
};
