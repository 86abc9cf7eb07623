/*
 * Paints an estimate on a paged device and saves it as PDF through the same painting code. Content
 * is laid out for the device's own page, then painted page by page, scaled from the layout's
 * resolution to the device's. The PDF is built in memory and handed to WriteWholeFile in one
 * piece.
 */
#include "document_files.h"

#include "estimate_document.h"
#include "whole_file.h"

#include "estimate_pages.h"

#include <QBuffer>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int NumberLengthInName = 40;

} // namespace

QPageLayout EstimatePageLayout()
{
    // Left, top, right and bottom: of A4's 210 mm, 210 - 20 - 10 leaves 180 for the text.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 10, 15),
                       QPageLayout::Millimeter);
}

double EstimateTextWidth(QPageLayout::Unit unit)
{
    return EstimatePageLayout().paintRect(unit).width();
}

void PrintEstimate(const EstimateDocumentContent &content, QPagedPaintDevice &device, const QLocale &locale)
{
    // On exactly the device's page: the printer's margins are the only ones.
    PrintEstimate(EstimatePages(content, device.pageLayout(), locale), device);
}

void PrintEstimate(const EstimatePages &pages, QPagedPaintDevice &device)
{
    QPainter painter(&device);
    if (!painter.isActive())
        return;
    const qreal across = qreal(device.logicalDpiX()) / EstimatePages::DotsPerInch;
    const qreal down = qreal(device.logicalDpiY()) / EstimatePages::DotsPerInch;
    // Only the pages asked for in the print dialog, when it asked for some.
    const QPageRanges asked = device.pageRanges();
    // The device starts with a page open, so newPage comes only between painted pages: for the
    // range 3-4 it is called once, before page 4.
    bool first = true;
    for (int page = 0; page < pages.count(); ++page) {
        if (!asked.isEmpty() && !asked.contains(page + 1))
            continue;
        if (!first)
            device.newPage();
        first = false;
        painter.save();
        // Undone by restore, or each page's scale would multiply the last one's.
        painter.scale(across, down);
        pages.paint(painter, page);
        painter.restore();
    }
}

QString ProposedFileName(const QString &number, const QDate &date, const QString &suffix)
{
    QString safe;
    // Trimmed first, then cut: «12/А» becomes «12_А», and each half of a surrogate pair becomes
    // its own underscore.
    for (QChar c : number.trimmed().left(NumberLengthInName))
        safe += c.isLetterOrNumber() || c == u'-' || c == u'_' ? c : QChar(u'_');
    QString name = QStringLiteral("Смета_");
    if (!safe.isEmpty())
        name += safe + QStringLiteral("_");
    return name + date.toString(EstimateTexts::DateFormat) + QStringLiteral(".") + suffix;
}

bool WriteEstimatePdf(const EstimateDocumentContent &content, const QString &path, QString *whyNot,
                      const QLocale &locale)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        // The block ends the writer before the buffer is read below.
        QPdfWriter pdf(&bytes);
        pdf.setResolution(EstimatePages::DotsPerInch);
        pdf.setPageLayout(EstimatePageLayout());
        pdf.setTitle(EstimateTexts::Title);
        pdf.setCreator(EstimateTexts::Creator);
        PrintEstimate(content, pdf, locale);
    }
    return WriteWholeFile(path, bytes.data(), whyNot);
}
