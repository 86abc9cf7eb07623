#pragma once

#include <Qt>

class QWidget;

// A press on the main window's own surface, in twips: where inside the client
// area, and the window's outer size, frame included.
struct SurfacePress {
    int x;
    int y;
    int windowWidth;
    int windowHeight;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

// The hidden gesture: the right button alone, exactly Shift and Ctrl held,
// in the top-left tenth of the window.
bool IsAuthorGesture(const SurfacePress &press);

void ShowAuthorNotice(QWidget *parent);
