// How the help window copes with a large book (generated at build time,
// LARGE_BOOK, 2,000 pages): how long it takes to open and show its first
// page, to build its search index in the background and how long the window
// goes unanswered meanwhile, and how long the first search takes.
#include "book_client.h"
#include "help_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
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
    while (status->text() != QStringLiteral("Поиск готов.") && timer.elapsed() < 60000)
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
    return 0;
}
