// The reader's save slots and the cleared-game file: their bytes, and what reading and writing
// them in a folder in memory gives.
#include "core/story/SlotFiles.h"

#include "tests/core/story/StorySamples.h"
#include "tests/support/MemoryFiles.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace kest {

// A failed comparison shows the slot, not its raw bytes.
void PrintTo(const SlotData& slot, std::ostream* out) {
    *out << "page " << slot.currentPage << " history";
    for (PageNo entry : slot.history)
        *out << ' ' << entry;
    *out << " flags";
    for (std::uint8_t flag : slot.flags)
        *out << ' ' << int(flag);
}

namespace {

using test::hex;
using test::MemoryFiles;

// A folder with a non-ASCII name, so the paths are checked as UTF-16 text.
const Path kFolder = u"games/森";

TEST(SlotFile, PathsLieInTheSaveFolder) {
    // Slot n's file is flag<n>.DAT in the folder's save subfolder.
    EXPECT_EQ(slotFilePath(kFolder, 1), u"games/森/save/flag1.DAT");
    EXPECT_EQ(slotFilePath(kFolder, 8), u"games/森/save/flag8.DAT");
    // The cleared-game file sits beside the slots as flag0.DAT.
    EXPECT_EQ(clearedFilePath(kFolder), u"games/森/save/flag0.DAT");
    // A folder that ends in a slash does not get a doubled slash.
    EXPECT_EQ(slotFilePath(u"/games/", 4), u"/games/save/flag4.DAT");
}

TEST(SlotFile, WorkedExampleByteForByte) {
    SlotData slot;
    slot.currentPage = 5;
    slot.history = {4,   3,   2,   1,   0,   301, 301, 301, 301, 301, 301,
                    301, 301, 301, 301, 301, 301, 301, 301, 301, 301};
    slot.flags[11] = 1;
    // 56 bytes in all: the current page, 21 history entries and 12 flag bytes, 2 + 42 + 12, each
    // page stored as two bytes, low byte first.
    Bytes expected("\x05\x00"
                   "\x04\x00\x03\x00\x02\x00\x01\x00"
                   "\x00\x00",
                   12);
    // The 16 remaining history entries hold 301, stored as 2d 01.
    for (int i = 0; i < 16; ++i)
        expected += "\x2D\x01";
    // Flags 0 to 10 are zero and flag 11 is 1.
    expected += Bytes(11, '\0') + "\x01";
    ASSERT_EQ(expected.size(), 56u);
    EXPECT_EQ(hex(encodeSlot(slot)), hex(expected));
    EXPECT_EQ(decodeSlot(expected), slot);
}

TEST(SlotFile, SignedPagesAndEveryFlagByteRoundTrip) {
    SlotData slot;
    slot.currentPage = -2;
    for (int i = 0; i < 21; ++i)
        slot.history[i] = static_cast<PageNo>(-32768 + 3000 * i);
    for (int i = 0; i < 12; ++i)
        slot.flags[i] = static_cast<std::uint8_t>(255 - 20 * i);
    const Bytes bytes = encodeSlot(slot);
    EXPECT_EQ(bytes.size(), 56u);
    EXPECT_EQ(decodeSlot(bytes), slot);
    // Bytes past the 56th are ignored, but 55 bytes or none give no slot.
    EXPECT_EQ(decodeSlot(bytes + "tail"), slot);
    EXPECT_FALSE(decodeSlot(bytes.substr(0, 55)));
    EXPECT_FALSE(decodeSlot({}));
}

TEST(SlotFile, ReadOffersOnlyWholeSlotsWithAPageThePlayerCanShow) {
    SlotData slot;
    slot.currentPage = 12;
    slot.flags[2] = 9;
    auto withPage = [&](PageNo page) {
        SlotData s = slot;
        s.currentPage = page;
        return encodeSlot(s);
    };
    struct Case {
        const char* name;
        std::optional<Bytes> bytes; // nothing: no file
        bool loads;
        bool unreadable = false;
    };
    // A file loads only if it can be read, has at least 56 bytes and holds a page from 0 to 301.
    // Page 301 loads as written, since the loaded slot must equal the decoded bytes.
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"empty", Bytes(), false},
        {"short", encodeSlot(slot).substr(0, 55), false},
        {"unreadable", encodeSlot(slot), false, true},
        {"page 0", withPage(0), true},
        {"page 300", withPage(300), true},
        {"page 301 means page 0", withPage(301), true},
        {"page 302", withPage(302), false},
        {"page -1", withPage(-1), false},
        {"page -32768", withPage(-32768), false},
        {"longer than 56 bytes", encodeSlot(slot) + "xx", true},
    };
    for (const Case& c : cases) {
        MemoryFiles files;
        if (c.bytes)
            files.put(slotFilePath(kFolder, 3), *c.bytes);
        if (c.unreadable)
            files.unreadable.insert(slotFilePath(kFolder, 3));
        const std::optional<SlotData> read = readSlotFile(files, kFolder, 3);
        ASSERT_EQ(read.has_value(), c.loads) << c.name;
        if (read) {
            EXPECT_EQ(read, decodeSlot(*c.bytes)) << c.name;
        }
        // Only slot 3's file exists, so slot 4 always reads nothing.
        EXPECT_FALSE(readSlotFile(files, kFolder, 4)) << c.name << ": another slot's file";
    }
}

TEST(SlotFile, WriteMakesTheSaveFolderAndReplacesWholeFiles) {
    MemoryFiles files;
    SlotData slot;
    slot.currentPage = 33;
    slot.flags[3] = 8;
    ASSERT_TRUE(writeSlotFile(files, kFolder, 4, slot));
    // Writing makes the save folder when it is missing.
    EXPECT_EQ(files.folders.count(kFolder + u"/save"), 1u);
    ASSERT_NE(files.get(kFolder + u"/save/flag4.DAT"), nullptr);
    EXPECT_EQ(*files.get(kFolder + u"/save/flag4.DAT"), encodeSlot(slot));

    // An older, longer file is replaced whole: its 100 bytes become 56.
    files.put(kFolder + u"/save/flag4.DAT", Bytes(100, 'x'));
    ASSERT_TRUE(writeSlotFile(files, kFolder, 4, slot));
    EXPECT_EQ(files.get(kFolder + u"/save/flag4.DAT")->size(), 56u);
    EXPECT_EQ(readSlotFile(files, kFolder, 4), slot);
    // The write leaves no other file beside the slot.
    EXPECT_EQ(files.files.size(), 1u);
}

TEST(SlotFile, FailedWriteReportsAndKeepsTheOldSlot) {
    MemoryFiles files;
    SlotData old;
    old.currentPage = 7;
    ASSERT_TRUE(writeSlotFile(files, kFolder, 2, old));
    // From here on every write fails.
    files.failWrites = true;
    SlotData next = old;
    next.currentPage = 8;
    EXPECT_FALSE(writeSlotFile(files, kFolder, 2, next));
    // The failed write returned false, and the slot written first still reads back.
    EXPECT_EQ(readSlotFile(files, kFolder, 2), old);
}

TEST(ClearedFile, ReadsTheFirstByteZeroWhenMissingOrEmpty) {
    struct Case {
        const char* name;
        std::optional<Bytes> bytes;
        int cleared;
    };
    // Only the first byte counts, so 07 01 reads 7, and a missing or empty file reads 0, the same
    // as a stored zero.
    const Case cases[] = {
        {"missing", std::nullopt, 0}, {"empty", Bytes(), 0},
        {"one", Bytes("\x01"), 1},    {"two bytes", Bytes("\x07\x01"), 7},
        {"255", Bytes("\xff"), 255},  {"zero", Bytes(1, '\0'), 0},
    };
    for (const Case& c : cases) {
        MemoryFiles files;
        if (c.bytes)
            files.put(clearedFilePath(kFolder), *c.bytes);
        EXPECT_EQ(readClearedFile(files, kFolder), c.cleared) << c.name;
    }
    MemoryFiles files;
    files.put(clearedFilePath(kFolder), "\x01");
    files.unreadable.insert(clearedFilePath(kFolder));
    // An unreadable file also reads 0, even though it holds 1.
    EXPECT_EQ(readClearedFile(files, kFolder), 0) << "unreadable";
}

TEST(ClearedFile, WritesOneByteMakingTheSaveFolder) {
    // 0, 1 and 255 cover both ends of the byte.
    for (int cleared : {0, 1, 255}) {
        MemoryFiles files;
        ASSERT_TRUE(writeClearedFile(files, kFolder, static_cast<std::uint8_t>(cleared)));
        ASSERT_NE(files.get(kFolder + u"/save/flag0.DAT"), nullptr);
        EXPECT_EQ(*files.get(kFolder + u"/save/flag0.DAT"), Bytes(1, static_cast<char>(cleared)));
        EXPECT_EQ(readClearedFile(files, kFolder), cleared);

        files.failWrites = true;
        EXPECT_FALSE(writeClearedFile(files, kFolder, 7));
        EXPECT_EQ(readClearedFile(files, kFolder), cleared) << "a failed write keeps the old byte";
    }
}

} // namespace
} // namespace kest
