#pragma once

class QWidget;

// Waits until the window is on screen and painted, then prints
// "shown PEAK_KIB" (the process's peak resident memory) and returns 0.
int ReportWhenShown(QWidget &window);
