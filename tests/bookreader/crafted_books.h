#pragma once

#include <QByteArray>

// The fixture books compiled at build time, and copies of the good one with
// named bytes changed, each showing one fault of layout.

QByteArray FixtureBook(const char *name = "Spravochnik.chm");

QByteArray Le32(quint32 value);
QByteArray Le64(quint64 value);

struct BookPatch {
    enum Place {
        File,        // from the start of the file
        Directory,   // from the directory header (ITSP)
        FirstChunk,  // from the directory's first chunk (PMGL)
        ControlData, // from the compression settings (LZXC)
        ResetTable,  // from the table of compressed blocks
        Entry,       // from the directory entry named in entry
    };
    Place place;
    qint64 offset;
    QByteArray bytes;
    QByteArray entry = {};
};

// The good book with the patch applied; empty when its place is not found.
QByteArray Patched(const BookPatch &patch);

enum class EntryField { Section, Start, Length };
// The good book with one number of the named directory entry set to value;
// the chunk's later entries move along as the number's encoding grows.
QByteArray WithEntryField(const QByteArray &entry, EntryField field, quint64 value);
