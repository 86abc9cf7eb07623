// How long the help window takes to show pages at the limits a page of the
// reference book must keep to: the largest, the most deeply nested, the most
// table cells allowed, and text without a place to break a line, fitted as
// the window fits it. Target: each well under a second, about 0.2 s.
// Prints the figures only.
#include "help_window.h"
#include "page_limits.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextBrowser>
#include <cstdio>

using namespace PageLimits;

namespace {

QString repeatedUpTo(const QString &head, const QString &part, const QString &tail, qsizetype bytes)
{
    const qsizetype room = bytes - (head + tail).toUtf8().size();
    return head + part.repeated(room / part.toUtf8().size()) + tail;
}

QString largestPage()
{
    return repeatedUpTo(QStringLiteral("<html><body>"),
                        QStringLiteral("<p>Стоимость разработки проектной документации на системы пожарной "
                                       "сигнализации, оповещения и охранной сигнализации.</p>\n"),
                        QStringLiteral("</body></html>"), MaxPageBytes);
}

QString mostCells()
{
    const QString row = QStringLiteral("<tr><td>свыше 21000 до 25000</td><td>7,256</td><td>5,805</td></tr>\n");
    return "<table border=1>" + row.repeated(MaxCellWork / 3) + "</table>";
}

QString widestSpans()
{
    const qsizetype rows = 20;
    const QString row = QStringLiteral("<tr><td colspan=%1>Цена за 1000 м²</td></tr>").arg(MaxCellWork / rows);
    return "<table border=1>" + row.repeated(rows) + "</table>";
}

QString deepestTables()
{
    return QStringLiteral("<table border=1><tr><td>Цена").repeated(MaxTableNesting);
}

QString nestedTablesAtTheCellWork()
{
    const QString chain = QStringLiteral("<table border=1><tr><td>Цена").repeated(MaxTableNesting)
                          + QStringLiteral("</td></tr></table>").repeated(MaxTableNesting);
    return chain.repeated(MaxCellWork / ((qint64(1) << MaxTableNesting) - 1));
}

QString deepestElements()
{
    return QStringLiteral("<b>Цена ").repeated(MaxElementNesting);
}

QString deepBranchesAtTheNestingWork()
{
    const qsizetype depth = MaxElementNesting - 1;
    const QString branch = QStringLiteral("<b>Цена ").repeated(depth) + QStringLiteral("</b>").repeated(depth);
    return branch.repeated(MaxNestingWork / (qint64(depth) * (depth + 1) / 2));
}

// Tables of prices three deep, with deeply nested text, filled up to the size.
QString mix()
{
    const QString deepText = QStringLiteral("<font><i><span>").repeated(100) + QStringLiteral("Примечание")
                             + QStringLiteral("</span></i></font>").repeated(100);
    const QString inner = "<table border=1><tr><td>" + deepText
                          + "</td><td><table><tr><td>7,256</td></tr>"
                            "</table></td></tr></table>";
    QString page = "<html><body><table border=1>";
    for (int row = 0; row < 50; ++row)
        page += "<tr><td>" + inner + "</td><td>Цена за 1000 м²</td></tr>";
    page += "</table>";
    return repeatedUpTo(page, QStringLiteral("<p>Пояснения к таблице цен.</p>\n"), QStringLiteral("</body></html>"),
                        MaxPageBytes);
}

// The largest page of one word, which the window breaks into runs.
QString oneWord()
{
    return repeatedUpTo(QStringLiteral("<html><body><p>"), QStringLiteral("я"), QStringLiteral("</p></body></html>"),
                        MaxPageBytes);
}

// Paragraphs each one run as long as is laid out unbroken.
QString longestRuns()
{
    return repeatedUpTo(QStringLiteral("<html><body>"), "<p>" + QString(MaxUnbrokenRun, u'я') + "</p>",
                        QStringLiteral("</body></html>"), MaxPageBytes);
}

void measure(const char *what, const QString &page)
{
    const qsizetype bytes = page.toUtf8().size();
    QElapsedTimer timer;
    timer.start();
    const PageFit fit = FitOfPage(bytes, page);
    const QString html =
        FitPage(page, MaxPicturesShown, [](PageObject, const QString &) { return ObjectAnswer::Shown; }).html;
    const double checkMs = double(timer.nsecsElapsed()) / 1e6;
    if (fit != PageFit::Fits) {
        std::printf("%-40s beyond the limits, not measured\n", what);
        return;
    }
    QTextBrowser window;
    window.resize(HelpWindowSize);
    window.show();
    timer.restart();
    window.setHtml(html);
    window.document()->documentLayout()->documentSize();
    window.grab();
    const double showMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%-40s %8lld bytes: checked and fitted in %7.1f ms, shown in %7.1f ms\n", what,
                static_cast<long long>(bytes), checkMs, showMs);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    measure("largest page", largestPage());
    measure("most table cells", mostCells());
    measure("widest spans", widestSpans());
    measure("deepest table nesting", deepestTables());
    measure("nested tables up to the cell work", nestedTablesAtTheCellWork());
    measure("deepest element nesting", deepestElements());
    measure("deep branches up to the nesting work", deepBranchesAtTheNestingWork());
    measure("a mix of tables and deep text", mix());
    measure("one word as large as a page", oneWord());
    measure("the longest runs unbroken", longestRuns());
    return 0;
}
