#pragma once

#include "book_status.h"

#include <QByteArrayList>

class QIODevice;

// The longest name of an object a book can hold, in UTF-8: the help
// library's path buffer.
constexpr qsizetype MaxObjectPathBytes = 512;

// Checks, before the help library sees a compiled help file, everything in
// its layout that the library trusts: the header and its section table, the
// directory and its index, every named object's place, and the compression
// settings and block table it divides, shifts, allocates and indexes by.
// Reads through the device with every length checked against its size, at
// most a few MiB in all. Readable when the library may open the file; then
// objectNames, if given, gets the names of the objects its directory holds.
BookStatus CheckBookLayout(QIODevice &file, QByteArrayList *objectNames = nullptr);
