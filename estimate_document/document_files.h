#pragma once

#include <QDate>
#include <QLocale>
#include <QPageLayout>
#include <QString>

struct EstimateDocumentContent;
class EstimatePages;
class QPagedPaintDevice;

// The estimate's page: A4 portrait, margins for filing on the left.
QPageLayout EstimatePageLayout();
// The width of its text, between the margins, in unit.
double EstimateTextWidth(QPageLayout::Unit unit);

// Lays the document out for the device's page as it is now (the paper and
// margins the user chose) and paints it there, page by page.
void PrintEstimate(const EstimateDocumentContent &content, QPagedPaintDevice &device,
                   const QLocale &locale = QLocale());
// Paints pages already laid out, each on a page of the device: those of the
// device's page ranges, or all when it has none.
void PrintEstimate(const EstimatePages &pages, QPagedPaintDevice &device);

// A file name from the number and the date, safe for any folder: letters,
// digits, '-' and '_' of the number are kept, anything else becomes '_'
// («Смета_12-А_31.12.2026.pdf»).
QString ProposedFileName(const QString &number, const QDate &date, const QString &suffix);

// Write the document to path, replacing a file there only once the whole new
// one is written; on failure the old file stays and whyNot says what failed.
bool WriteEstimatePdf(const EstimateDocumentContent &content, const QString &path, QString *whyNot,
                      const QLocale &locale = QLocale());
