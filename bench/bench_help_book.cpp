// How the help window copes with a large book (generated at build time,
// LARGE_BOOK, 2,000 pages): how long it takes to open and show its first
// page, to build its search index in the background and how long the window
// goes unanswered meanwhile, and how long the first search takes. Then the
// index pane on the longest index a book may give it (20,000 keywords under
// 32 parents of 1,000 characters each), with accessibility on: how long it
// takes to fill and how long each key typed into its filter takes, which
// should stay under 100 ms.
#include "book_client.h"
#include "help_panes.h"
#include "help_window.h"

#include <QAccessible>
#include <QApplication>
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));

    QElapsedTimer timer;
    timer.start();
    auto *help = new HelpWindow(std::make_unique<BookClient>(QStringLiteral(LARGE_BOOK)), nullptr);
    help->show();
    if (!QTest::qWaitForWindowExposed(help))
        std::printf("the help window did not show\n");
    const double openMs = millisecondsSince(timer);
    const int entries = [help] {
        int count = 0;
        for (QTreeWidgetItemIterator it(help->findChild<QTreeWidget *>("helpContents")); *it; ++it)
            ++count;
        return count;
    }();

    // The window's event loop, ticking while the index is built: its longest gap.
    QElapsedTimer sinceTick;
    sinceTick.start();
    double longestGapMs = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestGapMs = std::max(longestGapMs, millisecondsSince(sinceTick));
        sinceTick.restart();
    });
    tick.start(5);
    auto *status = help->findChild<QLabel *>("helpSearchStatus");
    timer.restart();
    while (!status->text().startsWith(QStringLiteral("Поиск готов.")) && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double indexMs = millisecondsSince(timer);
    tick.stop();

    help->findChild<QTabWidget *>("helpPane")->setCurrentIndex(2);
    auto *field = help->findChild<QLineEdit *>("helpSearchText");
    field->setText(QStringLiteral("ёмкость"));
    timer.restart();
    QTest::keyClick(field, Qt::Key_Return);
    const double searchMs = millisecondsSince(timer);
    const int found = help->findChild<QTreeWidget *>("helpSearchResults")->topLevelItemCount();
    field->setText(QStringLiteral("метка1999"));
    timer.restart();
    QTest::keyClick(field, Qt::Key_Return);
    const double rareMs = millisecondsSince(timer);

    std::printf("help window on a book of 2000 pages (%d contents entries):\n", entries);
    std::printf("    opened, first page shown:  %8.1f ms\n", openMs);
    std::printf("    search index built in:     %8.1f ms (in the background; longest the window went "
                "unanswered: %.1f ms)\n",
                indexMs, longestGapMs);
    std::printf("    first search (%4d pages):  %8.1f ms\n", found, searchMs);
    std::printf("    search for a rare word:    %8.1f ms\n", rareMs);
    delete help;
    benchIndexPane("19,968 keywords under 32 parents of 1,000 characters", longestIndex());
    benchIndexPane("20,000 keywords of some 30 characters", largestIndex());
    return 0;
}
