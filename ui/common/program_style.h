#pragma once

#include <QPixmap>
#include <QProxyStyle>

class QApplication;

// Style, default font and icon for the whole application.
void ApplyLook(QApplication &app);

// The application's one style: Fusion (the one QApplication made, where it
// made Fusion), with answers of its own. Made for QApplication::setStyle.
// - A wrapped check box (WrapCheckBox) is clickable on its whole box: a click
//   on any line of its caption toggles it, and a screen reader outlines the
//   box, not one clipped line.
// - What the main window shows reads no picture: Fusion reads its pictures
//   through a reader that loads every image-format plugin to try each on
//   them, at start. The frames are drawn as Fusion's picture shows them, and
//   the arrows of a menu bar too narrow for its items are painted when they
//   appear (never, in the fixed-size window). The plugins load when a
//   picture needs them (a page of the reference book).
// - A frame given a title look (UseTitleLook) has its title drawn, and
//   placed, in the title font and colour; the rest of the frame is Fusion's.
class ProgramStyle : public QProxyStyle
{
public:
    ProgramStyle();

    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;

private:
    QPixmap m_groupBoxFrame;
};
