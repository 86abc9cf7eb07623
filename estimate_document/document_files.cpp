#include "document_files.h"

#include "estimate_document.h"
#include "whole_file.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QRectF>
#include <QTextDocument>
#include <QTextFrame>
#include <memory>

namespace {

constexpr int PdfResolution = 600;
constexpr int NumberLengthInName = 40;

} // namespace

QPageLayout EstimatePageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 10, 15),
                       QPageLayout::Millimeter);
}

double EstimateTextWidth(QPageLayout::Unit unit)
{
    return EstimatePageLayout().paintRect(unit).width();
}

void PrintEstimate(const EstimateDocumentContent &content, QPagedPaintDevice &device, const QLocale &locale)
{
    const std::unique_ptr<QTextDocument> document = BuildEstimateDocument(content, locale);
    // Laid out on the device itself, at its resolution, on exactly its page:
    // the printer's margins are the only ones.
    document->documentLayout()->setPaintDevice(&device);
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setMargin(0);
    document->rootFrame()->setFrameFormat(frame);
    document->setPageSize(QSizeF(device.width(), device.height()));
    document->print(&device);
}

QString ProposedFileName(const QString &number, const QDate &date, const QString &suffix)
{
    QString safe;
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
        QPdfWriter pdf(&bytes);
        pdf.setResolution(PdfResolution);
        pdf.setPageLayout(EstimatePageLayout());
        pdf.setTitle(EstimateTexts::Title);
        pdf.setCreator(EstimateTexts::Creator);
        PrintEstimate(content, pdf, locale);
    }
    return WriteWholeFile(path, bytes.data(), whyNot);
}
