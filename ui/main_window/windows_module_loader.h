#pragma once

#include "menu_windows.h"

#include <QString>

// The program's side of the windows module: where it lies, loading it, and
// menu windows that open through it.

// The windows module in the program's folder.
QString WindowsModulePath();

// A module's menu windows, or, when it cannot give them, why not.
struct LoadedWindowsModule {
    const MenuWindows *windows = nullptr;
    QString failure;
};

// Loads the module at an absolute path: only a regular file, and only one
// of this very build. A module once loaded stays loaded.
LoadedWindowsModule LoadWindowsModule(const QString &modulePath);

// Menu windows that load the windows module in the program's folder when one
// of them is first asked for. Should it fail to load, a notice says why and nothing
// opens; the next request tries again.
MenuWindows MenuWindowsFromModule();
