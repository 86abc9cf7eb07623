#pragma once

class QApplication;

// Loads Qt's own Russian translation, so that what the toolkit draws itself
// (context menus of text boxes, message box buttons) speaks the program's language.
void InstallToolkitTranslation(QApplication &app);
