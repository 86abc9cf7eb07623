// Modules in the windows module's place that cannot serve: one of another build
// of the program, and one without the entry point.
#include "menu_windows.h"

#include <QtGlobal>

#ifdef STAND_IN_OTHER_BUILD
extern "C" Q_DECL_EXPORT const MenuWindows *velonara_menu_windows(const char *)
{
    return nullptr; // what the module answers a program of another build
}
#else
extern "C" Q_DECL_EXPORT int velonara_something_else()
{
    return 0;
}
#endif
