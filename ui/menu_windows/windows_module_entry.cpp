// The windows module's one entry point: the menu windows it holds, for a
// program of its own build.
#include "menu_windows_linked_in.h"

#include <QtGlobal>
#include <cstring>

extern "C" Q_DECL_EXPORT const MenuWindows *velonara_menu_windows(const char *build)
{
    static const MenuWindows windows = LinkedInMenuWindows();
    return build && std::strcmp(build, WindowsModuleBuild) == 0 ? &windows : nullptr;
}
