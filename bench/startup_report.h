#pragma once

class QWidget;

// Runs the event loop until the window, shown already, has painted its first
// frame on the screen, then prints "shown PEAK_KIB" (the process's peak
// resident memory) and returns 0; 1 if no frame came within 30 seconds.
int ReportWhenShown(QWidget &window);
