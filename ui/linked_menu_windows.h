#pragma once

#include "menu_windows.h"

// The menu windows as linked into the module, or into a test.
MenuWindows LinkedMenuWindows();
