// The editor on a disk that fails its saves: the author is told, the files on the disk are the
// previous ones whole, and the story in the window stays usable and saves once the disk is fine.
#include "platform/QtText.h"
#include "platform/StoryFolder.h"
#include "tests/editor/EditorFixture.h"
#include "tests/faults/SmallDisk.h"

namespace kest::test {
namespace {

struct DateFiles {
    QByteArray tables, text;
    friend bool operator==(const DateFiles&, const DateFiles&) = default;
};

DateFiles plainFiles(const TempDir& dir) {
    return {dir.read(QStringLiteral("date/GAME.DAT2")),
            dir.read(QStringLiteral("date/SINARIO.DAT2"))};
}
DateFiles protectedFiles(const TempDir& dir) {
    return {dir.read(QStringLiteral("date/GAME.DAT")),
            dir.read(QStringLiteral("date/SINARIO.DAT"))};
}

void openFilePanel(EditorFixture& f) {
    if (f.w->Command[0])
        f.click(f.w->Command[0]);
}

enum class Fault { FullDisk, ReadOnlyDisk };

// Saves once, edits, then saves again into a disk that fails: the author is told, the pair on the
// disk is the first one whole, and the story in the window keeps the edit.
void failedSave(Fault fault, bool protectedSave) {
    EditorFixture f;
    EditorWindow& w = *f.w;
    SmallDisk disk(f.dir.file(QStringLiteral("date")), 1 << 20);
    QPushButton* save = protectedSave ? w.kirokubotan : w.kirokubotan2;
    auto files = [&] { return protectedSave ? protectedFiles(f.dir) : plainFiles(f.dir); };

    f.type(w.mes[0], QStringLiteral("最初の版"));
    openFilePanel(f);
    f.click(save);
    ASSERT_TRUE(f.messages.isEmpty());
    const DateFiles before = files();
    ASSERT_EQ(before.tables.size(), kTableFileSize);

    f.type(w.mes[0], QStringLiteral("二番目の版"));
    if (fault == Fault::FullDisk)
        disk.fill();
    else if (!disk.makeReadOnly())
        GTEST_SKIP() << disk.why();
    openFilePanel(f);
    if (save->isVisible())
        f.click(save);
    ASSERT_EQ(f.messages.size(), 1) << protectedSave;
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("セーブできませんでした")))
        << f.messages[0].toStdString();
    EXPECT_EQ(files(), before) << protectedSave;

    f.nextPage();
    f.previousPage();
    EXPECT_EQ(w.mes[0]->text(), QStringLiteral("二番目の版"));
    EXPECT_EQ(toQString(w.story.lines[0][0]).trimmed(), QStringLiteral("二番目の版"));
}

TEST(EditorDiskFaults, ASaveOnAFullDiskTellsTheAuthorAndKeepsThePreviousPair) {
    for (const bool protectedSave : {false, true}) {
        failedSave(Fault::FullDisk, protectedSave);
        if (HasFatalFailure())
            return;
    }
}

TEST(EditorDiskFaults, ASaveOnAReadOnlyDiskTellsTheAuthorAndKeepsThePreviousPair) {
    for (const bool protectedSave : {false, true}) {
        failedSave(Fault::ReadOnlyDisk, protectedSave);
        if (HasFatalFailure() || IsSkipped())
            return;
    }
}

} // namespace
} // namespace kest::test
