#pragma once

#include <QtGlobal>

// Whether the reference book can be read, and if not, why. The reader
// program sends it as one byte, so the values are fixed; the window turns
// them into words.
enum class BookStatus : quint8 {
    Readable = 0,
    NotRegularFile,       // a folder, a device, a FIFO...
    CannotOpen,           // no such file, or no right to read it
    NotABook,             // no header of a compiled help file
    HeaderOutsideFile,    // the header names parts past the end of the file
    BadDirectoryHeader,   // the directory header is wrong or its chunks are
    DirectoryOutsideFile, // the directory's chunks run past its end
    BadIndex,             // a chunk number out of range, or the index loops
    BadDirectoryEntry,    // an entry runs past its chunk
    ObjectOutsideSection, // a named object runs past its section
    BadControlData,       // the compression settings are missing or unusable
    BadResetTable,        // the table of compressed blocks is missing or wrong
    BadContent,           // the compressed section is missing or outside the file
    LibraryRefused,       // the checks passed, but the library would not open it
    NoDefaultTopic,       // no page to show first
    TopicUnreadable,      // the page to show first cannot be read
    ReaderMissing,        // no reader program beside the program
    ReaderFailed,         // the reader crashed, hit a limit or would not start
    ReaderTimedOut,       // the reader did not answer in time
    BadAnswer,            // the reader's answer was malformed or too large
};

constexpr BookStatus LastBookStatus = BookStatus::BadAnswer;
