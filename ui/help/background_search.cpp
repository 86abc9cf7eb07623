#include "background_search.h"

#include <QElapsedTimer>
#include <QThread>

namespace {
// How often the window hears how far the work is.
constexpr qint64 ProgressMilliseconds = 100;
} // namespace

BackgroundSearch::BackgroundSearch(std::function<SearchSource()> openSource, Progress progress, Built built)
    : m_progress(std::move(progress)), m_built(std::move(built))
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
    const SearchSource source = openSource();
    QElapsedTimer sinceTold;
    sinceTold.start();
    std::optional<SearchIndex> index = BuildSearchIndex(source, [this, &sinceTold](int done, int total) {
        if (m_stopping)
            return false;
        if (done == 0 || sinceTold.elapsed() >= ProgressMilliseconds) {
            sinceTold.restart();
            QMetaObject::invokeMethod(this, [this, done, total] { m_progress(done, total); }, Qt::QueuedConnection);
        }
        return true;
    });
    if (index) {
        QMetaObject::invokeMethod(
            this, [this, built = std::make_shared<SearchIndex>(std::move(*index))] { m_built(std::move(*built)); },
            Qt::QueuedConnection);
    }
}
