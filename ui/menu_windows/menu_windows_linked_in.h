#pragma once

#include "menu_windows.h"

// The menu windows themselves, as linked into the windows module, or into a
// test that opens them without the module.
MenuWindows LinkedInMenuWindows();
