#pragma once

class QRect;
class QSize;
class QWidget;

// Moves a window, before it is shown, to the centre of its screen, and once
// more when the window manager has framed it, so that the frame counts too.
void CentreOnScreen(QWidget *window);

// Where a window of frame size goes beside its owner's frame: on the side
// of the screen's available area with more room, its top level with the
// owner's. Where it does not fit there it narrows, down to minimumWidth;
// where even that does not fit, it goes above or below the owner, whichever
// has more room, if that is at least minimumHeight; else it keeps its width
// and is moved back inside the area, over the owner. It is never taller or
// wider than the area.
QRect PlaceBeside(const QRect &ownerFrame, const QSize &frame, const QRect &available, int minimumWidth,
                  int minimumHeight);

// Moves and shrinks a window, once the window manager has framed it, so
// that its frame lies inside the screen's available area: the frame is
// known only then, and a window manager may place a window lower than asked.
void KeepInsideScreen(QWidget *window);

// Before a window is shown: moves and sizes it by PlaceBeside, beside its
// owner's frame, taking a frame like the owner's for its own. False where
// the owner is on no screen.
bool PlaceBesideOwner(QWidget *window, const QWidget *owner, int minimumWidth, int minimumHeight);

// The frame moved, and shrunk where it must be, to lie inside the available
// area: a place remembered on a larger screen, or on one no longer there.
QRect FitInside(const QRect &frame, const QRect &available);
