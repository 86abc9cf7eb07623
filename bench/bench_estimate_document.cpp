// How long the estimate document takes to make: the preview lays out and
// paints it again at every key typed into the window, so a page should take
// well under 50 ms. Prints the figures only.
#include "best_of.h"
#include "document_files.h"
#include "estimate_document.h"
#include "estimate_pages.h"
#include "office_files.h"
#include "typical_input.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Rounds = 10;

// Makes one row for each entry of EveryKind, priced here, before any timing, so the figures leave
// out the cost of CalcEstimate.
EstimateDocumentContent typicalContent()
{
    // The comma has to match the default locale, by which CalcEstimate reads the input texts; main
    // sets the Russian one before calling this.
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
    // A fixed date keeps the document's content the same from run to run.
    content.date = QDate(2026, 12, 31);
    return content;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Must come before typicalContent(), which prices its rows under the default locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const EstimateDocumentContent content = typicalContent();
    // Holds the files written below and removes them when main returns; each round writes to the
    // same path again.
    QTemporaryDir folder;
    QString why;
    std::printf("Estimate document, three rows (target: a page well under 50 ms)\n");
    std::printf("  lay out the pages         %8.2f ms\n", BestMilliseconds(Rounds, [&] {
                    // Built anew inside the lambda, so that every round pays for the whole layout
                    // and none reuses an earlier one's pages.
                    const EstimatePages pages(content, EstimatePageLayout());
                    pages.text();
                }));
    std::printf("  lay out and paint a page  %8.2f ms\n", BestMilliseconds(Rounds, [&] {
                    // Painting goes to memory, which keeps the disk out of this figure. The buffer
                    // is declared before the writer, so it outlives the writer that uses it.
                    QBuffer sink;
                    sink.open(QIODevice::WriteOnly);
                    QPdfWriter page(&sink);
                    // Set before painting starts, with the same layout as the figure above, so
                    // that the two can be compared.
                    page.setPageLayout(EstimatePageLayout());
                    PrintEstimate(content, page);
                }));
    std::printf("  write the PDF file        %8.2f ms\n", BestMilliseconds(Rounds, [&] {
                    WriteEstimatePdf(content, folder.filePath(QStringLiteral("e.pdf")), &why);
                }));
    std::printf("  write the ODT file        %8.2f ms\n", BestMilliseconds(Rounds, [&] {
                    WriteEstimateOdt(content, folder.filePath(QStringLiteral("e.odt")), &why);
                }));
    std::printf("  write the XLSX file       %8.2f ms\n", BestMilliseconds(Rounds, [&] {
                    WriteEstimateXlsx(content, folder.filePath(QStringLiteral("e.xlsx")), &why);
                }));
    return 0;
}
