#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// The single-byte code pages a help book may be written in, decoded by our
// own tables: Qt built without ICU (as for Windows) knows none of them, and
// the same tables on every system give the same text.

// bytes as text in the code page charset names ("windows-1251", "cp1251",
// "koi8-r", any case): windows-1250 to windows-1257 and KOI8-R. A byte the
// code page leaves undefined gives U+FFFD. Nothing when charset is none of
// these.
std::optional<QString> DecodeSingleByte(QByteArrayView bytes, QByteArrayView charset);
