#pragma once

#include "estimate_document.h"

#include <QList>
#include <QLocale>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;

// The estimate laid out once on pages of one size, to be painted a page at a
// time on whatever shows or prints it: the preview, the printer and the PDF
// paint the same layout. Every text is measured once, at one resolution, and
// a text that repeats (a band's reference, a caption) is measured once for
// all its places. The table's head stands at the top of every page the table
// runs over; «Итого по смете», the amount in words and the signatures stand
// together with at least the last row; on an estimate of more than one page
// every page is numbered.
class EstimatePages
{
public:
    // What a page's units are per inch: the PDF's own resolution, so that a
    // saved file's text stands exactly where it was measured; any other
    // device paints the same layout scaled.
    static constexpr int DotsPerInch = 600;

    EstimatePages(const EstimateDocumentContent &content, const QPageLayout &page, const QLocale &locale = QLocale());
    ~EstimatePages();

    int count() const;
    // The whole sheet and, on it, the part the text stands in, in DotsPerInch.
    QRectF paperRect() const;
    QRectF textRect() const;

    // Paints the page (counted from 0) with the painter's origin at the top
    // left of the text rect and its unit one dot of DotsPerInch.
    void paint(QPainter &painter, int page) const;

    // The document's text, a paragraph or a table cell a line, as the
    // form's HTML read in plain text: what a screen reader says of it.
    QString text() const;

    struct Layout;

private:
    std::unique_ptr<Layout> m_layout;
};
