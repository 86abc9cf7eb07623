/*
 * Lists the font families for Windows in order of preference.
 */
#include "window_font.h"

QStringList WindowFontFamilies()
{
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans")};
}
