#pragma once

#include <QCheckBox>

// A check box whose caption wraps inside the box it is given. The caption
// stays the button's text (and so its accessible name), and under the
// program's style (ProgramStyle) a click anywhere on the box, caption
// included, toggles it.
class WrapCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    WrapCheckBox(const QString &text, QWidget *parent);

    static constexpr int CaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

    // Where the caption is drawn, for a box of the given size.
    QRect captionRect(const QSize &size) const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
