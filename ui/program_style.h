#pragma once

#include <QPixmap>
#include <QProxyStyle>

// The application's one style: Fusion (the one QApplication made, where it
// made Fusion), with answers of its own. Made for QApplication::setStyle.
// - A wrapped check box (WrapCheckBox) is clickable on its whole box: a click
//   on any line of its caption toggles it, and a screen reader outlines the
//   box, not one clipped line.
// - Nothing the main window shows loads an image-format plugin: Fusion reads
//   its pictures through a reader that loads every plugin to try each on
//   them, at start. The arrows of a menu bar too narrow for its items (never
//   shown in the fixed-size window) are drawn, and the frames' picture is
//   read by the built-in PNG reader alone. The plugins load when a picture
//   needs them (a page of the reference book).
class ProgramStyle : public QProxyStyle
{
public:
    ProgramStyle();

    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

private:
    QPixmap m_groupBoxFrame; // Fusion's own; null where Qt has none
};
