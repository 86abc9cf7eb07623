#pragma once

#include "book_status.h"

#include <QString>

// Why the reference book cannot be read, in words for the help window's note.
QString BookStatusText(BookStatus status);
