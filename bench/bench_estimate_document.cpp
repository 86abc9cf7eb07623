// How long the estimate document takes to make: the preview lays out and
// paints it again at every key typed into the window, so a page should take
// well under 50 ms. Prints the figures only.
#include "document_files.h"
#include "estimate_document.h"
#include "estimate_pages.h"
#include "office_files.h"
#include "typical_input.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

EstimateDocumentContent typicalContent()
{
    const EstimateInput in = TypicalInput(u',');
    EstimateDocumentContent content;
    content.header = {QStringLiteral("17"),
                      QStringLiteral("Торговый центр «Северный», стадия П"),
                      QStringLiteral("ООО «Проект-Сигнал»"),
                      QStringLiteral("АО «Северный дом»"),
                      QStringLiteral("Петров П. П."),
                      QStringLiteral("Сидоров С. С."),
                      QStringLiteral("Иванова И. И.")};
    for (EstimateKind kind : EveryKind)
        content.rows << EstimateRow{CalcEstimate(kind, in), {QStringLiteral("Формировать импульс")}};
    content.date = QDate(2026, 12, 31);
    return content;
}

// The best of a few rounds, in milliseconds.
double bestMs(const std::function<void()> &work)
{
    double best = 1e9;
    for (int round = 0; round < 10; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const EstimateDocumentContent content = typicalContent();
    QTemporaryDir folder;
    QString why;
    std::printf("Estimate document, three rows (target: a page well under 50 ms)\n");
    std::printf("  lay out the pages         %8.2f ms\n", bestMs([&] {
                    const EstimatePages pages(content, EstimatePageLayout());
                    pages.text();
                }));
    std::printf("  lay out and paint a page  %8.2f ms\n", bestMs([&] {
                    QBuffer sink;
                    sink.open(QIODevice::WriteOnly);
                    QPdfWriter page(&sink);
                    page.setPageLayout(EstimatePageLayout());
                    PrintEstimate(content, page);
                }));
    std::printf("  write the PDF file        %8.2f ms\n",
                bestMs([&] { WriteEstimatePdf(content, folder.filePath(QStringLiteral("e.pdf")), &why); }));
    std::printf("  write the ODT file        %8.2f ms\n",
                bestMs([&] { WriteEstimateOdt(content, folder.filePath(QStringLiteral("e.odt")), &why); }));
    std::printf("  write the XLSX file       %8.2f ms\n",
                bestMs([&] { WriteEstimateXlsx(content, folder.filePath(QStringLiteral("e.xlsx")), &why); }));
    return 0;
}
