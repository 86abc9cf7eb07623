// The module's one entry point.
#include "linked_menu_windows.h"

#include <QtGlobal>
#include <cstring>

// Builds the table on the first call and keeps it; a null or different build string gets null.
extern "C" Q_DECL_EXPORT const MenuWindows *velonara_menu_windows(const char *build)
{
    static const MenuWindows windows = LinkedMenuWindows();
    return build && std::strcmp(build, MenuWindowsBuild) == 0 ? &windows : nullptr;
}
