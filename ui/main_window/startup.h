#pragma once

#include <memory>

class CoefficientStore;
class MainWindow;
class QApplication;
class QCoreApplication;

// Loads Qt's own Russian translation, so that what the toolkit draws itself
// (context menus of text boxes, message box buttons, command line help) speaks the program's language.
void InstallToolkitTranslation(QCoreApplication &app);

// Everything the program does before its event loop: the look and the main
// window, loaded from the store and shown; Qt's translation follows the
// window's first frame.
std::unique_ptr<MainWindow> StartVelonara(QApplication &app, CoefficientStore &store);
