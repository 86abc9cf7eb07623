#include "background_search.h"

#include "search_cache.h"

#include <QElapsedTimer>
#include <QThread>
#include <future>

namespace {
// How often the window hears how far the work is.
constexpr qint64 ProgressMilliseconds = 100;
} // namespace

BackgroundSearch::BackgroundSearch(std::function<SearchSource()> openSource, const QString &cacheFile,
                                   Progress progress, Built built)
    : m_cacheFile(cacheFile), m_progress(std::move(progress)), m_built(std::move(built))
{
    m_thread.reset(QThread::create([this, openSource = std::move(openSource)] { run(openSource); }));
    m_thread->start(QThread::LowPriority);
}

BackgroundSearch::~BackgroundSearch()
{
    m_stopping = true;
    m_thread->requestInterruption(); // a page being read is left unread
    m_thread->wait();
}

// Runs on the thread; what it tells goes to this object's thread as queued
// calls, which Qt drops once the object is gone.
void BackgroundSearch::run(const std::function<SearchSource()> &openSource)
{
    // The kept index is read meanwhile: it is used once the source tells the book's version.
    std::future<std::optional<CachedIndex>> keeping;
    if (!m_cacheFile.isEmpty())
        keeping = std::async(std::launch::async, [file = m_cacheFile] { return ReadCachedIndex(file); });
    const SearchSource source = openSource();
    if (keeping.valid()) {
        const std::optional<CachedIndex> kept = keeping.get();
        if (kept && kept->isOf(source.version)) {
            tell(kept->index);
            return;
        }
    }
    QElapsedTimer sinceTold;
    sinceTold.start();
    const std::optional<SearchIndex> index = BuildSearchIndex(source, [this, &sinceTold](int done, int total) {
        if (m_stopping)
            return false;
        if (done == 0 || sinceTold.elapsed() >= ProgressMilliseconds) {
            sinceTold.restart();
            QMetaObject::invokeMethod(
                this, [this, done, total] { m_progress(done, total); }, Qt::QueuedConnection);
        }
        return true;
    });
    if (!index)
        return;
    tell(*index); // a copy that shares the index's data, which neither side changes
    if (!m_cacheFile.isEmpty())
        WriteCachedIndex(m_cacheFile, source.version, *index); // not told: the next opening builds it again
}

void BackgroundSearch::tell(const SearchIndex &index)
{
    QMetaObject::invokeMethod(
        this, [this, built = std::make_shared<SearchIndex>(index)] { m_built(std::move(*built)); },
        Qt::QueuedConnection);
}
