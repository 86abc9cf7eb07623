#pragma once

#include <QAbstractScrollArea>
#include <memory>

class EstimatePages;

// The estimate's pages one under another, each as wide as the view, as
// they will print. Only the pages in sight are painted: a long estimate
// scrolls as lightly as a short one.
class EstimatePreview : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit EstimatePreview(QWidget *parent = nullptr);
    ~EstimatePreview() override;

    void showPages(std::shared_ptr<const EstimatePages> pages);
    // The pages painted by the last paint: the first and the last, or none.
    std::pair<int, int> pagesPainted() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Screen pixels a dot of the pages' layout.
    qreal scale() const;
    int pageHeight() const;
    void updateScrollBar();

    std::shared_ptr<const EstimatePages> m_pages;
    std::pair<int, int> m_painted{0, -1};
};
