#pragma once

class QWidget;

// Moves a window, before it is shown, to the centre of its screen, and once
// more when the window manager has framed it, so that the frame counts too.
void CentreOnScreen(QWidget *window);
