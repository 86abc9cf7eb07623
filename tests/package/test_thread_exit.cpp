// A thread that ends destroys its thread_local objects while their storage
// still holds them, and leaves nothing held for the program's exit. On
// Windows this holds only with the POSIX threads library the program's
// folder carries (scripts/windows/build_libraries.sh); MinGW's own freed
// the storage first, so that the search index's thread crashed unseen as it
// ended and the program hung as it exited.

#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <pthread.h>

namespace {

constexpr quint64 Intact = 0x5645'4c4f'4e41'5241;

std::atomic<int> matched{0};
std::atomic<int> destroyedIntact{0};
std::atomic<int> destroyedAll{0};

struct Probe {
    quint64 mark = Intact;
    ~Probe()
    {
        if (mark == Intact)
            ++destroyedIntact;
        ++destroyedAll;
    }
};

// Made after the probe, so destroyed before it: it fills blocks of the
// probe's size, which would take the probe's own were it freed already.
struct Scribbler {
    ~Scribbler()
    {
        constexpr int Blocks = 64;
        constexpr std::size_t ProbeBlock = sizeof(Probe) + sizeof(void *); // as the thread storage allocates it
        std::vector<void *> blocks;
        for (int i = 0; i < Blocks; ++i) {
            blocks.push_back(std::malloc(ProbeBlock));
            std::memset(blocks.back(), 0, ProbeBlock);
        }
        for (void *block : blocks)
            std::free(block);
    }
};

// What the search index's thread does: its own object, and Qt's regular
// expressions, which keep a stack for each thread that matches.
void useThreadLocals()
{
    thread_local Probe probe;
    thread_local Scribbler scribbler;
    static const QRegularExpression words(QStringLiteral("(\\w+)\\s+(\\w+)"));
    if (probe.mark == Intact && words.match(QStringLiteral("design estimate")).hasMatch())
        ++matched;
}

} // namespace

class ThreadExitTest : public QObject
{
    Q_OBJECT

private slots:
    void threadLocalsAreDestroyedIntact()
    {
        constexpr int Threads = 4; // one after another, as the reference is opened again and again
        for (int i = 0; i < Threads; ++i) {
            std::unique_ptr<QThread> thread(QThread::create(useThreadLocals));
            thread->start();
            QVERIFY(thread->wait());
        }
        QCOMPARE(matched.load(), Threads);
        // Past wait(): on Linux a thread's objects are destroyed after Qt has seen it finish.
        QTRY_COMPARE(destroyedAll.load(), Threads);
        QCOMPARE(destroyedIntact.load(), Threads);
        // The C++ library deletes its key as the program exits; a lock left
        // held by a thread's end would keep this waiting until the test's time runs out.
        pthread_key_t key;
        QCOMPARE(pthread_key_create(&key, nullptr), 0);
        QCOMPARE(pthread_key_delete(key), 0);
    }
};

QTEST_GUILESS_MAIN(ThreadExitTest)
#include "test_thread_exit.moc"
