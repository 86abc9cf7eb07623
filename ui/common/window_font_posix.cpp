/*
 * Gives the windows one font family, with no fallback listed.
 */
#include "window_font.h"

QStringList WindowFontFamilies()
{
    return {QStringLiteral("Liberation Sans")};
}
