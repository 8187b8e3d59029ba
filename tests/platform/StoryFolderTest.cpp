// The story and save files of a real folder: what only a disk can show (folders standing for
// files, files standing for folders, a write cut short by a full disk, old files longer than new).
#include "platform/StoryFolder.h"

#include "core/text/TextUtil.h"
#include "platform/DesktopFiles.h"
#include "platform/QtText.h"
#include "tests/platform/FileSizeLimit.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace kest {
namespace {

using test::TempDir;

// Every line of every page holds text, so the written files are large. bgm 7 and branches -3 fill
// the tables, and different texts give stories that compare unequal.
Story sampleStory(const char16_t* text) {
    Story story = Story::editorDefaults();
    story.title = text;
    for (auto& page : story.lines)
        page.fill(text);
    story.bgm.fill(7);
    for (auto& row : story.branches)
        row.fill(-3);
    return story;
}

// A file name under date/, with the reader and writer the tests call for it.
struct FileKind {
    const char* file;
    FileResult (*read)(Story&, const QString&);
    FileResult (*write)(const Story&, const QString&);
};

// The four files, each with its reader and its writer as the editor calls them.
const FileKind kKinds[] = {
    {"GAME.DAT2", ReadPlainTables, WritePlainTables},
    {"SINARIO.DAT2", ReadPlainText, WritePlainText},
    {"GAME.DAT", ReadProtectedTables, WriteProtectedTables},
    {"SINARIO.DAT", ReadProtectedText,
     [](const Story& s, const QString& folder) {
         // Works on a copy because the writer is given a const story; it pads the copy and builds
         // its column table as the editor's protected save does.
         Story padded = s;
         PadLines(padded);
         return WriteProtectedText(padded, BuildColumnTable(padded), folder);
     }},
};

class StoryFolder : public ::testing::Test {
protected:
    // The writers need date/ to exist and do not create it (see NeedTheDateFolderAndDoNotMakeIt).
    void SetUp() override { dir.mkdir(QStringLiteral("date")); }
    static QString rel(const char* file) {
        return QStringLiteral("date/") + QString::fromLatin1(file);
    }
    QStringList dateFiles() const {
        // Hidden entries are listed too, so a dot-named temporary file left behind would show;
        // folders are not listed.
        return QDir(dir.file(QStringLiteral("date"))).entryList(QDir::Files | QDir::Hidden);
    }
    TempDir dir;
};

TEST_F(StoryFolder, PathsLieUnderDate) {
    EXPECT_EQ(plainTablesPath(dir.path()), dir.file(QStringLiteral("date/GAME.DAT2")));
    EXPECT_EQ(plainTextPath(dir.path()), dir.file(QStringLiteral("date/SINARIO.DAT2")));
    EXPECT_EQ(protectedTablesPath(dir.path()), dir.file(QStringLiteral("date/GAME.DAT")));
    EXPECT_EQ(protectedTextPath(dir.path()), dir.file(QStringLiteral("date/SINARIO.DAT")));
}

TEST_F(StoryFolder, WritersReplaceALongerOldFileWhole) {
    for (const FileKind& kind : kKinds) {
        // The first write gives the expected bytes. 400000 'x' bytes then fill the file, and the
        // second write must match the first exactly, with none of the old tail left, and read
        // back.
        ASSERT_TRUE(kind.write(sampleStory(u"短"), dir.path())) << kind.file;
        const QByteArray whole = dir.read(rel(kind.file));
        dir.write(rel(kind.file), QByteArray(400000, 'x'));
        ASSERT_TRUE(kind.write(sampleStory(u"短"), dir.path())) << kind.file;
        EXPECT_EQ(dir.read(rel(kind.file)), whole) << kind.file;
        Story back = Story::empty();
        EXPECT_TRUE(kind.read(back, dir.path())) << kind.file;
    }
    // Exactly the four story files remain in date/.
    EXPECT_EQ(dateFiles().size(), 4);
}

TEST_F(StoryFolder, FolderInPlaceOfTheFileReadsAsMissing) {
    for (const FileKind& kind : kKinds) {
        dir.mkdir(rel(kind.file));
        Story story = sampleStory(u"元");
        // The read fails with an error starting with the full path, and the story passed in stays
        // as it was.
        const FileResult result = kind.read(story, dir.path());
        EXPECT_FALSE(result) << kind.file;
        EXPECT_TRUE(toQString(result.error).startsWith(dir.file(rel(kind.file))))
            << toUtf8(result.error);
        EXPECT_EQ(story, sampleStory(u"元")) << kind.file;
    }
}

TEST_F(StoryFolder, WriterFailsOnAFolderInPlaceOfTheFile) {
    for (const FileKind& kind : kKinds) {
        // A folder holding a file stands where the file goes. The writer must fail with "path:"
        // and leave the folder and its contents.
        dir.write(rel(kind.file) + QStringLiteral("/inside"), "kept");
        const FileResult result = kind.write(sampleStory(u"新"), dir.path());
        EXPECT_FALSE(result) << kind.file;
        EXPECT_TRUE(toQString(result.error).startsWith(dir.file(rel(kind.file)) + u':'))
            << toUtf8(result.error);
        EXPECT_TRUE(QFileInfo(dir.file(rel(kind.file))).isDir()) << kind.file;
        EXPECT_EQ(dir.read(rel(kind.file) + QStringLiteral("/inside")), "kept") << kind.file;
    }
    // dateFiles lists no folders, so empty means no file, temporary or final, was written.
    EXPECT_TRUE(dateFiles().isEmpty()) << dateFiles().join(u' ').toStdString();
}

TEST(StoryFolderWriters, NeedTheDateFolderAndDoNotMakeIt) {
    TempDir bare;
    for (const FileKind& kind : kKinds) {
        // Without date/, each writer fails with an error starting "folder/date/NAME: ".
        const FileResult result = kind.write(sampleStory(u"新"), bare.path());
        EXPECT_FALSE(result) << kind.file;
        EXPECT_TRUE(toQString(result.error)
                        .startsWith(bare.path() + QStringLiteral("/date/") +
                                    QString::fromLatin1(kind.file) + QStringLiteral(": ")))
            << toUtf8(result.error);
    }
    EXPECT_FALSE(QFileInfo::exists(bare.file(QStringLiteral("date"))));

    // With date as a plain file, every writer fails and the file keeps its content.
    bare.write(QStringLiteral("date"), "a file, not a folder");
    for (const FileKind& kind : kKinds)
        EXPECT_FALSE(kind.write(sampleStory(u"新"), bare.path())) << kind.file;
    EXPECT_EQ(bare.read(QStringLiteral("date")), QByteArray("a file, not a folder"));
}

TEST_F(StoryFolder, FailedWriteLeavesThePreviousFileWhole) {
    for (const FileKind& kind : kKinds) {
        ASSERT_TRUE(kind.write(sampleStory(u"古"), dir.path()));
        const QByteArray before = dir.read(rel(kind.file));
        FileResult result;
        {
            // The limit is lifted when the block ends, before any check. With SIGXFSZ ignored, the
            // write comes back short instead of ending the test process.
            test::FileSizeLimit limit(1000);
            result = kind.write(sampleStory(u"新しい"), dir.path());
        }
        EXPECT_FALSE(result) << kind.file;
        EXPECT_TRUE(toQString(result.error).startsWith(dir.file(rel(kind.file)) + u':'))
            << toUtf8(result.error);
        // The old file must remain byte for byte and be the only file in date/.
        EXPECT_EQ(dir.read(rel(kind.file)), before) << kind.file;
        EXPECT_EQ(dateFiles(), QStringList{QString::fromLatin1(kind.file)})
            << "no temporary file is left behind";
        // Removed so that the next kind's single-file check sees only its own file.
        QFile::remove(dir.file(rel(kind.file)));
    }
}

// The save files through the desktop's file system.
class SaveFolder : public ::testing::Test {
protected:
    // The save functions take the folder as Path text, not as a QString.
    Path folder() const { return toText(dir.path()); }
    TempDir dir;
};

TEST_F(SaveFolder, SlotWriteMakesTheSaveFolderAndReplacesWholeFiles) {
    SlotData slot;
    slot.currentPage = 33;
    slot.flags[3] = 8;
    // Slot 4 lives at save/flag4.DAT, and the write must create save/ itself.
    EXPECT_EQ(slotFilePath(folder(), 4), toText(dir.file(QStringLiteral("save/flag4.DAT"))));
    ASSERT_TRUE(writeSlotFile(desktopFiles(), folder(), 4, slot));
    EXPECT_EQ(toBytes(dir.read(QStringLiteral("save/flag4.DAT"))), encodeSlot(slot));

    dir.write(QStringLiteral("save/flag4.DAT"), QByteArray(100, 'x'));
    ASSERT_TRUE(writeSlotFile(desktopFiles(), folder(), 4, slot));
    // A 100-byte old file is replaced whole by the 56 bytes of the encoded slot.
    EXPECT_EQ(dir.read(QStringLiteral("save/flag4.DAT")).size(), 56);
    EXPECT_EQ(readSlotFile(desktopFiles(), folder(), 4), slot);
}

TEST_F(SaveFolder, ClearedWriteMakesTheSaveFolder) {
    ASSERT_TRUE(writeClearedFile(desktopFiles(), folder(), 1));
    // The cleared flag lives in save/flag0.DAT as one byte, here 1.
    EXPECT_EQ(dir.read(QStringLiteral("save/flag0.DAT")), QByteArray(1, '\1'));
    EXPECT_EQ(readClearedFile(desktopFiles(), folder()), 1);
}

TEST_F(SaveFolder, FailedWriteReportsAndLeavesWhatWasThere) {
    // "save" is a file here, so no slot can be written beneath it.
    dir.write(QStringLiteral("save"), "keep");
    // With save a plain file, both writes fail and the file keeps its content; an unreadable
    // cleared file reads as 0.
    EXPECT_FALSE(writeSlotFile(desktopFiles(), folder(), 1, SlotData{}));
    EXPECT_FALSE(writeClearedFile(desktopFiles(), folder(), 1));
    EXPECT_EQ(dir.read(QStringLiteral("save")), "keep");
    EXPECT_EQ(readClearedFile(desktopFiles(), folder()), 0);

    // A folder standing where the slot file goes stays a folder.
    TempDir other;
    other.mkdir(QStringLiteral("save/flag2.DAT"));
    // A folder in the slot file's place makes both write and read fail, and it stays a folder.
    EXPECT_FALSE(writeSlotFile(desktopFiles(), toText(other.path()), 2, SlotData{}));
    EXPECT_FALSE(readSlotFile(desktopFiles(), toText(other.path()), 2));
    EXPECT_TRUE(QFileInfo(other.file(QStringLiteral("save/flag2.DAT"))).isDir());
}

} // namespace
} // namespace kest
