/*
 * Gives CheckBookLayout good books and damaged copies of one of them, cut short or patched at a
 * chosen place, and compares the status it returns. layout_data builds the table, going through
 * the format from the file header over the directory and its entries to the compression settings,
 * block table and compressed data; layout() then checks each row in memory, without a file on
 * disk. A patch spoils as little as it can, so that the status shows which check caught it.
 */
#include "book_layout.h"
#include "crafted_books.h"

#include <QBuffer>
#include <QTest>

Q_DECLARE_METATYPE(BookStatus)

namespace {

// The rows find directory entries by these names, which must match the book's own byte for byte.
const QByteArray ControlDataName = "::DataSpace/Storage/MSCompressed/ControlData";
const QByteArray ContentName = "::DataSpace/Storage/MSCompressed/Content";
const QByteArray ResetTableName = "::DataSpace/Storage/MSCompressed/Transform/"
                                  "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";

} // namespace

class TestBookLayout : public QObject
{
    Q_OBJECT

private slots:
    // A patch names a part of the book, an offset within that part and the bytes to put there;
    // P::Entry also takes the entry's name. Numbers in the format are stored low byte first, hence
    // Le32 and Le64.
    void layout_data()
    {
        QTest::addColumn<QByteArray>("book");
        QTest::addColumn<BookStatus>("expected");
        using P = BookPatch;
        const auto row = [](const char *name, const QByteArray &book, BookStatus expected) {
            QTest::newRow(name) << book << expected;
        };
        const QByteArray good = FixtureBook();
        row("good book", good, BookStatus::Readable);
        row("book without a default topic", FixtureBook("NoDefault.chm"), BookStatus::Readable);

        row("empty file", QByteArray(), BookStatus::NotABook);
        // The signature is intact, but the header's fields at 0x50 and 0x58 are cut off.
        row("shorter than its header", good.left(0x50), BookStatus::NotABook);
        row("not ITSF", Patched({P::File, 0, "ITSX"}), BookStatus::NotABook);
        row("unknown version", Patched({P::File, 4, Le32(4)}), BookStatus::NotABook);
        row("header shorter than its version's", Patched({P::File, 8, Le32(0x20)}), BookStatus::NotABook);

        row("header longer than the file", Patched({P::File, 8, Le32(0x7fffffff)}), BookStatus::HeaderOutsideFile);
        row("first section past the end", Patched({P::File, 0x40, Le64(quint64(1) << 40)}),
            BookStatus::HeaderOutsideFile);
        row("directory past the end", Patched({P::File, 0x50, Le64(100000)}), BookStatus::HeaderOutsideFile);
        // The offset is 2^64 - 9. Added to a length of, say, 4180 it wraps to 4171, which looks
        // well inside the file, so comparing the plain sum with the file's size would let it
        // through.
        row("directory offset wrapping around", Patched({P::File, 0x48, Le64(~quint64(0) - 8)}),
            BookStatus::HeaderOutsideFile);
        row("data past the end", Patched({P::File, 0x58, Le64(quint64(1) << 62)}), BookStatus::HeaderOutsideFile);
        row("cut inside the directory", good.left(2000), BookStatus::HeaderOutsideFile);

        row("not ITSP", Patched({P::Directory, 0, "ITSQ"}), BookStatus::BadDirectoryHeader);
        row("directory header of another length", Patched({P::Directory, 8, Le32(0x60)}),
            BookStatus::BadDirectoryHeader);
        // The chunk size is judged by itself before it is multiplied by anything, so 0 and 1 GiB
        // are faults of the header, not of the directory's extent.
        row("chunk size 0", Patched({P::Directory, 0x10, Le32(0)}), BookStatus::BadDirectoryHeader);
        row("chunk size 1 GiB", Patched({P::Directory, 0x10, Le32(1u << 30)}), BookStatus::BadDirectoryHeader);
        row("no chunks", Patched({P::Directory, 0x2c, Le32(0)}), BookStatus::BadDirectoryHeader);
        row("more chunks than the directory holds", Patched({P::Directory, 0x2c, Le32(2)}),
            BookStatus::DirectoryOutsideFile);
        // 0x100001 chunks of 4096 bytes make 0x100001000, whose low 32 bits are 0x1000: exactly
        // one chunk, as in the good book. The product has to be taken in 64 bits.
        row("chunk count times size wrapping around", Patched({P::Directory, 0x2c, Le32(0x100001)}),
            BookStatus::DirectoryOutsideFile);
        // The directory has a single chunk, number 0, so 3, 9 and 5 are all out of range.
        row("first chunk out of range", Patched({P::Directory, 0x20, Le32(3)}), BookStatus::BadIndex);
        row("last chunk out of range", Patched({P::Directory, 0x24, Le32(9)}), BookStatus::BadIndex);
        row("index root out of range", Patched({P::Directory, 0x1c, Le32(5)}), BookStatus::BadIndex);
        // Stored as 0xFFFFFFF9, which is out of range whether it is read as signed or unsigned.
        row("index root negative", Patched({P::Directory, 0x1c, Le32(quint32(-7))}), BookStatus::BadIndex);
        row("index root neither leaf nor index", Patched({P::FirstChunk, 0, "XXXX"}), BookStatus::BadIndex);
        // The free space leaves three used bytes after the 8-byte header: a name length of 1, the
        // name "a" and chunk number 0, the chunk itself, so a search going down the index would
        // never reach a leaf. The literal is split because "\x01a" would be read as one escape,
        // and the length 3 is given to keep the final zero.
        row("index chunk naming itself",
            Patched({P::FirstChunk, 0,
                     "PMGI" + Le32(4096 - 8 - 3)
                         + QByteArray("\x01"
                                      "a\0",
                                      3)}),
            BookStatus::BadIndex);

        row("free space larger than the chunk", Patched({P::FirstChunk, 4, Le32(5000)}), BookStatus::BadDirectoryEntry);
        // Leaves one used byte after the 0x14 of header: the name's length, with no room for the
        // name.
        row("entry running past the used part", Patched({P::FirstChunk, 4, Le32(4096 - 0x14 - 1)}),
            BookStatus::BadDirectoryEntry);
        // A set high bit means that another byte follows, each giving seven bits. 0x84 thus puts 4
        // above the next seven, and the length is at least 4 * 128 = 512.
        row("name longer than the library's buffer", Patched({P::FirstChunk, 0x14, "\x84"}),
            BookStatus::BadDirectoryEntry);
        // Twelve bytes that all announce another would give 84 bits, more than any 64-bit number
        // holds.
        row("number that never ends", Patched({P::FirstChunk, 0x14, QByteArray(12, '\xff')}),
            BookStatus::BadDirectoryEntry);

        // Numbers in an entry vary in length, so these rows name the object and its field instead
        // of an offset.
        const auto field = &WithEntryField;
        row("compressed object past its section", field("/#STRINGS", EntryField::Length, quint64(1) << 40),
            BookStatus::ObjectOutsideSection);
        row("uncompressed object past the file", field("/#SYSTEM", EntryField::Start, quint64(1) << 40),
            BookStatus::ObjectOutsideSection);
        // 2^63 - 1 is the largest signed 64-bit number; adding the place where the data begins
        // takes it past that.
        row("object's end wrapping around", field("/#SYSTEM", EntryField::Start, (quint64(1) << 63) - 1),
            BookStatus::ObjectOutsideSection);
        // Section 0 is stored plainly and section 1 compressed; 2 is neither.
        row("object in an unknown section", field("/index.htm", EntryField::Section, 2),
            BookStatus::ObjectOutsideSection);

        row("settings not LZXC", Patched({P::ControlData, 4, "LZXD"}), BookStatus::BadControlData);
        row("settings of an unknown version", Patched({P::ControlData, 8, Le32(3)}), BookStatus::BadControlData);
        row("no windows per reset", Patched({P::ControlData, 0x14, Le32(0)}), BookStatus::BadControlData);
        // Sets two neighbouring fields, the interval at 0xc and the window at 0x10. Both count
        // units of 0x8000 bytes, so 0x80 is 2^22 bytes, over the 2^21 of LZX's largest window.
        row("reset interval and window 0x80", Patched({P::ControlData, 0xc, Le32(0x80) + Le32(0x80)}),
            BookStatus::BadControlData);
        row("window 0", Patched({P::ControlData, 0x10, Le32(0)}), BookStatus::BadControlData);
        row("window not a power of two", Patched({P::ControlData, 0x10, Le32(3)}), BookStatus::BadControlData);
        // 0x20000 * 0x8000 is 2^32, which is 0 in 32 bits.
        row("window wrapping to 0 when scaled", Patched({P::ControlData, 0x10, Le32(0x20000)}),
            BookStatus::BadControlData);
        row("reset interval 0", Patched({P::ControlData, 0xc, Le32(0)}), BookStatus::BadControlData);
        // Half of window 4 is 2, and an interval of 1 divided by that is 0 in whole numbers,
        // though 1 itself is not 0.
        row("reset interval not whole half windows", Patched({P::ControlData, 0xc, Le32(1) + Le32(4)}),
            BookStatus::BadControlData);
        row("blocks between resets past 32 bits", Patched({P::ControlData, 0x14, Le32(0x80000000)}),
            BookStatus::BadControlData);
        // Found by fuzzing: a division by zero inside chmlib's opening.
        row("settings in an unknown section", field(ControlDataName, EntryField::Section, 2),
            BookStatus::BadControlData);
        row("settings longer than the library's buffer", field(ControlDataName, EntryField::Length, 300),
            BookStatus::BadControlData);
        // Byte 0 of the entry is its name's length and byte 1 the first character. Changing only
        // that character hides the object but leaves the directory well formed.
        row("no settings", Patched({P::Entry, 1, "X", ControlDataName}), BookStatus::BadControlData);

        // This table is needed to unpack the compressed section, so it cannot lie inside it.
        row("block table in the compressed section", field(ResetTableName, EntryField::Section, 1),
            BookStatus::BadResetTable);
        row("block table of another version", Patched({P::ResetTable, 0, Le32(1)}), BookStatus::BadResetTable);
        row("no blocks", Patched({P::ResetTable, 4, Le32(0)}), BookStatus::BadResetTable);
        row("more blocks than the table holds", Patched({P::ResetTable, 4, Le32(1000)}), BookStatus::BadResetTable);
        // The block starts normally begin at 0x28; from 0x30 the last of them would lie outside
        // the object.
        row("block table past its object", Patched({P::ResetTable, 0xc, Le32(0x30)}), BookStatus::BadResetTable);
        row("block length 0", Patched({P::ResetTable, 0x20, Le64(0)}), BookStatus::BadResetTable);
        row("block larger than the window", Patched({P::ResetTable, 0x20, Le64(0x20000)}), BookStatus::BadResetTable);
        row("more text than the blocks hold", Patched({P::ResetTable, 0x10, Le64(1 << 20)}), BookStatus::BadResetTable);
        row("compressed length past the section", Patched({P::ResetTable, 0x18, Le64(1 << 20)}),
            BookStatus::BadResetTable);
        row("block start past the compressed data", Patched({P::ResetTable, 0x30, Le64(100000)}),
            BookStatus::BadResetTable);
        // A block's size is the difference between neighbouring starts, here 5 - 10, which as an
        // unsigned number would be enormous.
        row("block starts going back", Patched({P::ResetTable, 0x28, Le64(10) + Le64(5)}), BookStatus::BadResetTable);

        row("compressed section past the file", field(ContentName, EntryField::Length, quint64(1) << 30),
            BookStatus::BadContent);
        row("no compressed section", Patched({P::Entry, 1, "X", ContentName}), BookStatus::BadContent);
        // The compressed data comes last in the file, so this cut leaves all that describes it
        // whole.
        row("cut inside the compressed section", good.left(good.size() - 100), BookStatus::BadContent);
    }

    void layout()
    {
        QFETCH(QByteArray, book);
        QFETCH(BookStatus, expected);
        // An empty array is a real case only in the "empty file" row; elsewhere it means that the
        // book was never patched as intended.
        QVERIFY2(!book.isEmpty() || expected == BookStatus::NotABook, "the patch found no place");
        QBuffer file(&book);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(CheckBookLayout(file), expected);
    }
};

QTEST_GUILESS_MAIN(TestBookLayout)
#include "test_book_layout.moc"
