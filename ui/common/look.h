#pragma once

#include <QColor>
#include <QFont>

class QGroupBox;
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

// The least contrast a text must have against what is behind it.
inline constexpr double MinimumContrast = 4.5;

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor &a, const QColor &b);

// A text colour as it shows on a background: the designed colour on a light
// window; on a dark one, a lighter shade of the same hue that reads clearly.
QColor ReadableOn(const QColor &text, const QColor &background);

// Gives a control the plain font and the desktop's own text colours, as it
// had before a look of its own (a warning's colour) was given to it.
void UsePlainLook(QWidget *control);

// One font family and size for a whole window, its menus included, whatever
// fonts the desktop gives each kind of control.
void UseWindowFont(QWidget *window);

// Font and text colour of one control alone; the colour made readable on
// the control's background.
void UseLook(QWidget *control, const QFont &font, const QColor &textColor);

// A frame's title in FrameTitleFont() and this colour, drawn so by the
// program's style: the frame itself keeps the window's font and colours, and
// so do the controls in it, which then share the window's palette (and what
// the style caches for it) instead of each holding a plain copy.
void UseTitleLook(QGroupBox *frame, const QColor &titleColor);

// The designed colour of a frame's title; none for a frame without one.
QColor TitleColorOf(const QWidget *frame);
