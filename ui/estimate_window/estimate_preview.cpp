/*
 * Stacks white sheets down a scrolling viewport and draws the visible ones on each paint. Sheet
 * size is worked out afresh from the viewport's width, so nothing is cached between resizes. New
 * pages and resizes both recompute the scroll range, and painting turns the scroll position back
 * into page numbers with the same spacing.
 */
#include "estimate_preview.h"

#include "estimate_pages.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>
#include <algorithm>

namespace {

constexpr int PageSpacing = 10; // around and between the pages, in screen pixels
constexpr int SmallestPageWidth = 50;
constexpr int ScrollStep = 40;

} // namespace

EstimatePreview::EstimatePreview(QWidget *parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(ScrollStep);
}

EstimatePreview::~EstimatePreview() = default;

void EstimatePreview::showPages(std::shared_ptr<const EstimatePages> pages)
{
    m_pages = std::move(pages);
    updateScrollBar();
    viewport()->update();
}

qreal EstimatePreview::scale() const
{
    if (!m_pages || m_pages->paperRect().width() <= 0)
        return 0;
    // In a view under 70 pixels wide the sheet stays 50 wide and is cut off, since there is no
    // horizontal scroll bar.
    const int width = std::max(viewport()->width() - 2 * PageSpacing, SmallestPageWidth);
    return width / m_pages->paperRect().width();
}

int EstimatePreview::pageHeight() const
{
    return m_pages ? qCeil(m_pages->paperRect().height() * scale()) : 0;
}

void EstimatePreview::updateScrollBar()
{
    const int pages = m_pages ? m_pages->count() : 0;
    // Three pages 1132 high make 10 + 3 * 1142 = 3436; a view 600 high then scrolls from 0 to
    // 2836.
    const int height = PageSpacing + pages * (pageHeight() + PageSpacing);
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void EstimatePreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void EstimatePreview::paintEvent(QPaintEvent *event)
{
    // An empty range, first above last, stands if the return below is taken.
    m_painted = {0, -1};
    if (!m_pages || m_pages->count() == 0)
        return;
    const qreal factor = scale();
    const int height = pageHeight();
    const int pitch = height + PageSpacing;
    const int top = verticalScrollBar()->value() + event->rect().top();
    const int bottom = verticalScrollBar()->value() + event->rect().bottom();
    // The gap under a page counts as that page's: with a pitch of 1000, top 1009 gives page 0 and
    // 1010 gives page 1. The pitch is at least PageSpacing, so it never divides by zero.
    const int first = std::clamp((top - PageSpacing) / pitch, 0, m_pages->count() - 1);
    const int last = std::clamp(bottom / pitch, first, m_pages->count() - 1);
    const QRectF paper = m_pages->paperRect();
    const QRectF text = m_pages->textRect();
    QPainter painter(viewport());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    for (int page = first; page <= last; ++page) {
        const QRect sheet(PageSpacing, PageSpacing + page * pitch - verticalScrollBar()->value(),
                          qRound(paper.width() * factor), height);
        painter.fillRect(sheet, Qt::white);
        painter.save();
        // Moves the origin to the text area's corner. This comes before the scaling, so the
        // margins are multiplied by the factor here.
        painter.translate(sheet.left() + (text.left() - paper.left()) * factor,
                          sheet.top() + (text.top() - paper.top()) * factor);
        painter.scale(factor, factor);
        m_pages->paint(painter, page);
        painter.restore();
    }
    m_painted = {first, last};
}
