#pragma once

#include <QColor>
#include <QFont>

class QApplication;
class QWidget;

// The program's fonts: a sans face close in size and width to the classic
// 8-point dialog font, so that every caption fits the box it was laid out for.
QFont ControlFont();
QFont FrameTitleFont();
QFont ResultFont();

inline const QColor AupsColor(255, 0, 0);
inline const QColor SoColor(0, 0, 192);
inline const QColor OsColor(0, 128, 0);
// Text of a value that stands in for a missing one: a dark red that reads
// well on the window's grey and is no kind's colour.
inline const QColor WarningColor(176, 0, 0);

// Style, default font and icon for the whole application.
void ApplyLook(QApplication &app);

// Gives a control its own font and text colours, so that it does not take
// the bold coloured title of the frame it sits in.
void UsePlainLook(QWidget *control);

// Font and text colour of one control alone.
void UseLook(QWidget *control, const QFont &font, const QColor &textColor);
