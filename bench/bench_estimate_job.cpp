// How long an estimate of many objects takes, as the estimate window goes
// through it: its file opened and its rows made, its pages laid out for the
// preview (with the text a screen reader reads), the preview's first page
// painted, and the PDF saved. Each figure is the best of a few rounds.
// Target: 1,000 objects within 2 s for the four together; the cost grows no
// faster than the rows (a row at 3,000 objects costs at most 1.5 times one
// at 1,000). Prints the figures and says whether both hold, asserting
// nothing; a job over the file's limit of objects is made in memory,
// without a file to open.
#include "best_of.h"
#include "calculation_text.h"
#include "document_files.h"
#include "estimate_file.h"
#include "estimate_pages.h"
#include "estimate_preview.h"
#include "job_fixtures.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace {

constexpr int Rounds = 5;
constexpr double TargetMs = 2000;
constexpr double MostGrowth = 1.5;
const QSize PreviewSize(600, 560); // about the estimate window's own

// An object's inputs: areas and options that differ from one object to the next.
EstimateInput objectInput(int object)
{
    EstimateInput in;
    in.areaText = QString::number(150 + 37 * object);
    in.platformsText = QString::number(object % 50);
    in.impulse = object % 2 == 0;
    in.linearDetectors = object % 3 == 0;
    in.warningTypeText = QString::number(1 + object % 5);
    in.evacuationZones = object % 4 == 0;
    in.modesCountText = QString::number(object % 4);
    in.protectionLinesText = QString::number(1 + object % 2);
    in.severalModes = object % 4 != 0;
    in.kInf = 1.25;
    return in;
}

JobObject object(int number, int kinds)
{
    JobObject made;
    made.name = QStringLiteral("Корпус %1, ул. Мира, %2").arg(number).arg(1 + number % 90);
    const EstimateInput in = objectInput(number);
    for (int kind = 0; kind < kinds; ++kind) {
        const EstimateKind priced = EveryKind[(number + kind) % EveryKind.size()];
        made.kinds[KindIndex(priced)] = PricedKindOf(priced, in, CalcEstimate(priced, in).text);
    }
    return made;
}

// The document's rows of the objects, made as the estimate window makes them.
QList<EstimateRow> rowsOf(const QList<JobObject> &objects)
{
    QList<EstimateRow> rows;
    for (const JobObject &object : objects)
        rows << ObjectRows(object);
    return rows;
}

EstimateDocumentContent contentOf(const EstimateJob &job)
{
    EstimateDocumentContent content;
    content.header = job.header();
    content.date = job.header().date;
    content.rows = rowsOf(job.objects());
    return content;
}

struct Figures {
    int objects;
    int rows;
    std::optional<double> open; // none for a job beyond the file's limit
    double layout;
    double preview;
    double pdf;

    double shown() const { return layout + preview + pdf; }
    double total() const { return open.value_or(0) + shown(); }
};

Figures measure(int objects, int kinds, const QTemporaryDir &folder)
{
    QList<JobObject> made;
    for (int number = 1; number <= objects; ++number)
        made << object(number, kinds);
    Figures figures{objects, 0, std::nullopt, 0, 0, 0};
    EstimateDocumentContent content;
    if (objects <= MaxJobObjects) {
        EstimateJob job;
        job.setHeader(CampusHeader());
        for (const JobObject &one : std::as_const(made))
            job.add(one);
        const QString path = folder.filePath(QStringLiteral("job.smeta"));
        QString why;
        if (!WriteEstimateFile(path, job, &why))
            std::fprintf(stderr, "not written: %s\n", qPrintable(why));
        figures.open = BestMilliseconds(Rounds, [&] { content = contentOf(*ReadEstimateFile(path).job); });
    } else {
        EstimateJob header;
        header.setHeader(CampusHeader());
        content = contentOf(header);
        content.rows = rowsOf(made);
    }
    figures.rows = int(content.rows.size());

    std::shared_ptr<const EstimatePages> pages;
    figures.layout = BestMilliseconds(Rounds, [&] {
        pages = std::make_shared<const EstimatePages>(content, EstimatePageLayout());
        pages->text();
    });
    EstimatePreview preview;
    preview.resize(PreviewSize);
    figures.preview = BestMilliseconds(Rounds, [&] {
        preview.showPages(pages);
        preview.grab();
    });
    QString why;
    figures.pdf =
        BestMilliseconds(Rounds, [&] { WriteEstimatePdf(content, folder.filePath(QStringLiteral("job.pdf")), &why); });
    return figures;
}

void print(const Figures &figures, const Figures &one)
{
    const QString open = figures.open ? QString::asprintf("%8.1f", *figures.open) : QStringLiteral("       —");
    std::printf("  %5d objects %5d rows %s %8.1f %8.1f %8.1f %9.1f  %6.3f ms a row  %7.1f×\n", figures.objects,
                figures.rows, qPrintable(open), figures.layout, figures.preview, figures.pdf, figures.total(),
                figures.shown() / figures.rows, figures.total() / one.total());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTemporaryDir folder;
    std::printf("Estimate of many objects, ms (best of %d): open, layout, preview, PDF, all four; a row of the\n"
                "last three; all four to a one-object estimate's. Target: 1,000 objects within %.0f ms.\n",
                Rounds, TargetMs);
    std::printf("  objects of one kind each          open   layout  preview      PDF       all\n");
    const Figures one = measure(1, 1, folder);
    print(one, one);
    print(measure(100, 1, folder), one);
    const Figures thousand = measure(1000, 1, folder);
    print(thousand, one);
    const Figures most = measure(3000, 1, folder);
    print(most, one);
    std::printf("  objects of all three kinds\n");
    const Figures full = measure(1000, 3, folder);
    print(full, one);

    const double growth = (most.shown() / most.rows) / (thousand.shown() / thousand.rows);
    const bool fast = thousand.total() <= TargetMs && full.total() <= TargetMs;
    const bool linear = growth <= MostGrowth;
    std::printf("  1,000 objects within %.0f ms: %s (%.0f ms of one kind each, %.0f ms of three)\n", TargetMs,
                fast ? "yes" : "NO", thousand.total(), full.total());
    std::printf("  a row at 3,000 objects to one at 1,000: %.2f (at most %.1f): %s\n", growth, MostGrowth,
                linear ? "yes" : "NO");
    return 0;
}
