#pragma once

#include <QStringList>

// The windows' font families, first choice first, each system its own: the
// form's «MS Sans Serif» where Windows has it (it maps the name to Microsoft
// Sans Serif), and on Linux Liberation Sans, whose captions fit as the
// form sets them.
QStringList WindowFontFamilies();
