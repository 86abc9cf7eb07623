#pragma once

class QWidget;

// Moves a window, before it is shown, to the centre of its screen.
void CentreOnScreen(QWidget *window);
