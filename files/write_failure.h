#pragma once

#include <QString>

// Why the system refused to write a file (its errno), in the user's words
// and the same everywhere the program writes one: the coefficient file, the
// estimate's PDF and ODT files and the settings. The notices put it in
// parentheses after the file's name, so it starts in lower case.
QString WriteFailureReason(int errorNumber);
