// How the help window copes with large books (generated at build time,
// LARGE_BOOKS, of 200, 2,000 and 20,000 pages), and the ratios between
// them: how long it takes to open and show the first page, to build the
// search index in the background and how long the window goes unanswered
// meanwhile, the memory the index takes beside the book's text, how long a
// search takes, and how long from opening the window to the first search's
// answer, with the index to build and with it in the cache. Then the
// index pane on the longest index a book may give it (20,000 keywords under
// 32 parents of 1,000 characters each), with accessibility on: how long it
// takes to fill and how long each key typed into its filter takes, which
// should stay under 100 ms.
#include "book_client.h"
#include "help_book.h"
#include "help_panes.h"
#include "help_window.h"
#include "search_cache.h"
#include "user_settings.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

namespace {

double millisecondsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

QList<SitemapEntry> longestIndex()
{
    const QString parentName(SitemapLimits::MaxTextLength, u'р');
    QList<SitemapEntry> entries;
    for (int depth = 0; depth < SitemapLimits::MaxDepth; ++depth)
        entries.append({depth, parentName, {{parentName, QStringLiteral("parent.htm")}}});
    while (entries.size() < SitemapLimits::MaxEntries)
        entries.append({SitemapLimits::MaxDepth, QStringLiteral("слово%1").arg(entries.size()), {{"", "page.htm"}}});
    return entries;
}

// As many keywords as an index may hold, each of a usual length: every one fits the pane.
QList<SitemapEntry> largestIndex()
{
    QList<SitemapEntry> entries;
    while (entries.size() < SitemapLimits::MaxEntries)
        entries.append({0, QStringLiteral("адресная система, слово %1").arg(entries.size()), {{"", "page.htm"}}});
    return entries;
}

// The index pane filled and filtered key by key, each key with the events it causes handled.
void benchIndexPane(const char *what, const QList<SitemapEntry> &entries)
{
    QAccessible::setActive(true);
    QWidget window;
    auto *pane = new IndexPane(&window);
    window.resize(260, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::printf("the index pane did not show\n");
    QElapsedTimer timer;
    timer.start();
    pane->setEntries(entries);
    QCoreApplication::processEvents();
    const double fillMs = millisecondsSince(timer);
    auto *filter = pane->findChild<QLineEdit *>("helpIndexFilter");
    filter->setFocus();
    double slowestKeyMs = 0;
    const QString typed = QStringLiteral("слово1999");
    for (const QChar key : typed) {
        timer.restart();
        QTest::sendKeyEvent(QTest::Click, filter, Qt::Key_unknown, QString(key), Qt::NoModifier);
        QCoreApplication::processEvents();
        slowestKeyMs = std::max(slowestKeyMs, millisecondsSince(timer));
    }
    double slowestEraseMs = 0;
    for (qsizetype key = 0; key < typed.size(); ++key) {
        timer.restart();
        QTest::keyClick(filter, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        slowestEraseMs = std::max(slowestEraseMs, millisecondsSince(timer));
    }
    std::printf("index pane on %s (accessibility on), %d rows shown:\n", what,
                pane->findChild<QListWidget *>("helpIndex")->count());
    std::printf("    filled and shown:          %8.1f ms\n", fillMs);
    std::printf("    slowest key typed:         %8.1f ms (target: under 100 ms)\n", slowestKeyMs);
    std::printf("    slowest key erased:        %8.1f ms (target: under 100 ms)\n", slowestEraseMs);
    QAccessible::setActive(false);
}

struct BookFigures {
    int pages = 0;
    qsizetype leftOut = 0; // pages the index had no room for
    double findMs = 0;
    double openMs = 0;
    double backgroundMs = 0;
    double longestGapMs = 0;
    double buildMs = 0;
    double memoryRatio = 0;
    double searchMs = 0;
    double phraseMs = 0;
    double rareMs = 0;
    double firstSearchMs = 0;
    double firstSearchCachedMs = 0;
    double sourceMs = 0; // of the first answer from the cache: the book's second reader, and its page list
    double cacheMs = 0;  // the index read from the cache
};

QLabel *statusOf(HelpWindow *help)
{
    return help->findChild<QLabel *>("helpSearchStatus");
}

// Waits, handling events, until the search status starts with one of the texts.
void waitForStatus(HelpWindow *help, const QStringList &texts)
{
    QElapsedTimer timer;
    timer.start();
    const auto told = [help, &texts] {
        const QString status = statusOf(help)->text();
        return std::any_of(texts.cbegin(), texts.cend(),
                           [&status](const QString &text) { return status.startsWith(text); });
    };
    while (!told() && timer.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// From the window asked for to the first search's answer, the query typed
// at once, as when F1 is pressed and the word typed.
double firstSearchMs(const QString &book)
{
    QElapsedTimer timer;
    timer.start();
    auto *help = new HelpWindow(std::make_unique<BookClient>(book), nullptr);
    help->show();
    help->findChild<QTabWidget *>("helpPane")->setCurrentIndex(2);
    auto *field = help->findChild<QLineEdit *>("helpSearchText");
    field->setText(QStringLiteral("извещатели"));
    QTest::keyClick(field, Qt::Key_Return);
    waitForStatus(help, {QStringLiteral("Найдено страниц")});
    const double ms = millisecondsSince(timer);
    delete help; // once it has kept the index in the cache
    return ms;
}

// The longest of a few searches, each through the window: typed, Enter, the results listed.
double searchMs(HelpWindow *help, const QString &query)
{
    auto *field = help->findChild<QLineEdit *>("helpSearchText");
    double longest = 0;
    for (int time = 0; time < 5; ++time) {
        field->setText(query);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(field, Qt::Key_Return);
        longest = std::max(longest, millisecondsSince(timer));
    }
    return longest;
}

BookFigures benchBook(const QString &book)
{
    BookFigures figures;
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));

    // The index alone, built on this thread.
    ChmHelpBook chm(std::make_unique<BookClient>(book));
    const SearchSource source = chm.searchSourceOpener()();
    QElapsedTimer timer;
    timer.start();
    const std::optional<SearchIndex> index = BuildSearchIndex(source, [](int, int) { return true; });
    figures.buildMs = millisecondsSince(timer);
    figures.pages = index->pageCount();
    figures.leftOut = index->leftOut();
    figures.memoryRatio = double(index->memoryBytes()) / double(index->textBytes());
    timer.restart();
    index->find(QStringLiteral("ёмкость извещателей"));
    figures.findMs = millisecondsSince(timer);

    timer.restart();
    auto *help = new HelpWindow(std::make_unique<BookClient>(book), nullptr);
    help->show();
    if (!QTest::qWaitForWindowExposed(help))
        std::printf("the help window did not show\n");
    figures.openMs = millisecondsSince(timer);
    // The window's event loop, ticking while the index is built: its longest gap.
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        figures.longestGapMs = std::max(figures.longestGapMs, millisecondsSince(sinceTick));
        sinceTick.restart();
    });
    tick.start(5);
    waitForStatus(
        help, {QStringLiteral("Поиск готов."), QStringLiteral("Поиск готов по")}); // perhaps on the first pages only
    figures.backgroundMs = millisecondsSince(timer);
    tick.stop();
    help->findChild<QTabWidget *>("helpPane")->setCurrentIndex(2);
    figures.searchMs = searchMs(help, QStringLiteral("ёмкость извещателей"));
    figures.phraseMs = searchMs(help, QStringLiteral("«число извещателей учитываются»"));
    figures.rareMs = searchMs(help, QStringLiteral("метка%1").arg(figures.pages - 1));
    delete help;

    QDir(cache.path()).removeRecursively();
    figures.firstSearchMs = firstSearchMs(book);
    figures.firstSearchCachedMs = firstSearchMs(book);
    timer.restart();
    const SearchSource again = chm.searchSourceOpener()();
    figures.sourceMs = millisecondsSince(timer);
    timer.restart();
    const QString cacheFolder = UserCacheFolder() + QLatin1String(SearchCacheFolderName);
    if (!ReadCachedIndex(SearchCacheFile(cacheFolder, chm.bookFile()), again.version))
        std::printf("the index was not kept in the cache\n");
    figures.cacheMs = millisecondsSince(timer);
    return figures;
}

void printBook(const BookFigures &book)
{
    std::printf("help window on a book of %d pages", book.pages);
    if (book.leftOut > 0)
        std::printf(" searched, %lld more left out for want of room", qlonglong(book.leftOut));
    std::printf(":\n");
    std::printf("    opened, first page shown:      %8.1f ms\n", book.openMs);
    std::printf("    search index built in:         %8.1f ms in the background (longest the window went "
                "unanswered: %.1f ms); %.1f ms alone\n",
                book.backgroundMs, book.longestGapMs, book.buildMs);
    std::printf("    index memory / book's text:    %8.2f (target: under 4)\n", book.memoryRatio);
    std::printf("    search, two words, every page: %8.1f ms (target: under 20 ms); %.1f ms of it the index's\n",
                book.searchMs, book.findMs);
    std::printf("    search for a phrase:           %8.1f ms\n", book.phraseMs);
    std::printf("    search for a rare word:        %8.1f ms\n", book.rareMs);
    std::printf("    window opened to first answer: %8.1f ms with the index to build, %.1f ms with it in the cache "
                "(target: under 50 ms)\n",
                book.firstSearchMs, book.firstSearchCachedMs);
    std::printf("        of which the book's second reader opened and listed its pages in %.1f ms, the cache read in "
                "%.1f ms\n",
                book.sourceMs, book.cacheMs);
}

void printRatios(const BookFigures &smaller, const BookFigures &larger)
{
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("%d pages against %d (%.0f× the pages): index built %.1f×, search %.1f×, first answer from the "
                "cache %.1f×\n",
                larger.pages, smaller.pages, ratio(larger.pages, smaller.pages), ratio(larger.buildMs, smaller.buildMs),
                ratio(larger.searchMs, smaller.searchMs),
                ratio(larger.firstSearchCachedMs, smaller.firstSearchCachedMs));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));

    QList<BookFigures> books;
    // Some of the books, if named.
    const QStringList named = app.arguments().mid(1);
    for (const QString &book : named.isEmpty() ? QStringLiteral(LARGE_BOOKS).split(u',') : named)
        books.append(benchBook(book));
    for (const BookFigures &book : books)
        printBook(book);
    for (qsizetype larger = 1; larger < books.size(); ++larger)
        printRatios(books[larger - 1], books[larger]);
    benchIndexPane("19,968 keywords under 32 parents of 1,000 characters", longestIndex());
    benchIndexPane("20,000 keywords of some 30 characters", largestIndex());
    return 0;
}
