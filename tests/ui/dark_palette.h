#pragma once

#include <QPalette>

// A dark colour scheme such as a desktop theme gives.
QPalette DarkPalette();
