#pragma once

#include "menu_windows.h"

#include <QString>

// The module of menu windows in the program's folder.
QString MenuWindowsModulePath();

// A module's menu windows, or, when it cannot give them, why not.
struct LoadedMenuWindows {
    const MenuWindows *windows = nullptr;
    QString failure;
};

// Loads the module at an absolute path: only a regular file, and only one
// of this very build. A module once loaded stays loaded.
LoadedMenuWindows LoadMenuWindows(const QString &modulePath);

// Menu windows that load the module in the program's folder when one of them is
// first asked for. Should it fail to load, a notice says why and nothing
// opens; the next request tries again.
MenuWindows ModuleMenuWindows();
