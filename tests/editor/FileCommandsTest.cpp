/*
 * Tests the editor's save and load buttons end to end through an EditorFixture, with real clicks
 * and keys only. The helpers fill pages through the controls, open the save/load panel when the
 * build has one, and take a copy of the story once the shown page is stored. The tests then press
 * the plain save (kirokubotan2), the protected save (kirokubotan) or the load (yomikomubotan).
 * They compare the window's story with what was saved, with what the story library reads back from
 * the folder, or with what it held before a failure. Failures are caused by putting a file or
 * folder where the date folder or a data file belongs, or by cutting files short, and are checked
 * through the author messages the fixture collects.
 */
#include "EditorFixture.h"
#include "platform/QtText.h"
#include "platform/StoryFolder.h"

#include <QDir>
#include <QFileInfo>

namespace kest::test {
namespace {

// The title a new window's story holds when nobody types one; a plain save of an untitled story is
// expected to write exactly this.
const QString kDefaultTitle = QStringLiteral("ここにタイトルを入力して下さい");

// Opens the save/load panel where the layout has a button for it.
void openFilePanel(EditorFixture& f) {
    // Command[0] is null in the build that always shows its panels, so the click is skipped there
    // and the save and load buttons are already visible.
    if (f.w->Command[0])
        f.click(f.w->Command[0]);
}

// Fills a few pages through the controls, leaving page 3 shown with an unstored edit.
void author(EditorFixture& f) {
    EditorWindow& w = *f.w;
    // Command[1] brings up the settings panel, which holds the character and BGM bars; arrow()
    // asserts the bar is visible, so this must come first.
    if (w.Command[1])
        f.click(w.Command[1]);
    // Typed on page 0; the library test below expects this text back as lines[0][0].
    f.type(w.mes[0], QStringLiteral("一行目　最初のページ"));
    f.arrow(w.chrs[3], true, 4);
    f.arrow(w.bgmnos, true, 2);
    f.goToPage(3);
    // Four characters plus fifty x's give a 54-character line, longer than the protected width, so
    // the library test can see a protected save cut it.
    f.type(w.mes[8], QStringLiteral("選択肢 ") + QString(50, QLatin1Char('x')));
    f.type(w.comment, QStringLiteral("三ページ"));
    // Command[2] brings up the branch panel, whose flag and branch bars are clicked next while
    // page 3 is still shown.
    if (w.Command[2])
        f.click(w.Command[2]);
    f.arrow(w.flag_k2s[1], false, 3);
    // Nine clicks up give the 9 that the save test expects in branches[3][2].
    f.arrow(w.bungis[2], true, 9);
}

Story storedCopy(EditorFixture& f) {
    // The shown page's edits reach the story with the next store; step away and back.
    f.nextPage();
    // The story is returned by value, so later edits in a test leave this copy unchanged.
    f.previousPage();
    return f.w->story;
}

TEST(FileCommands, SaveThenLoadGivesBackTheSameStoryAndTitle) {
    // Both builds, because only the one with panel buttons hides the panel after a save or load.
    for (const EditorBuild& build : {EditorBuild::kestedit(), EditorBuild::kestedit_dx()}) {
        EditorFixture f(build);
        EditorWindow& w = *f.w;
        author(f);
        f.type(w.titletext, QStringLiteral("物語"));
        openFilePanel(f);
        f.click(w.kirokubotan2);
        // With panel buttons the save closes the file panel; without them the panel stays shown.
        EXPECT_EQ(f.shown(0), !build.panelButtons());
        const Story saved = storedCopy(f);
        EXPECT_EQ(toQString(saved.title), QStringLiteral("物語"));
        EXPECT_EQ(toQString(saved.lines[3][8]),
                  QStringLiteral("選択肢 ") + QString(50, QLatin1Char('x')));
        // This value comes from the three down-clicks on flag_k2s[1] in author().
        EXPECT_EQ(saved.rules[7][3][0], 125);
        EXPECT_EQ(saved.branches[3][2], 9);

        // Edits made after the save, stored and not, are replaced by the loaded story.
        f.type(w.mes[1], QStringLiteral("消える"));
        // The title box is changed too, to check that a load restores the title as well as the
        // pages.
        f.type(w.titletext, QStringLiteral("別"));
        // Leaving page 3 stores the new mes[1] text, so the story now differs from the saved copy.
        // The mes[0] text typed on page 4 is still unstored.
        f.nextPage();
        f.type(w.mes[0], QStringLiteral("これも消える"));
        openFilePanel(f);
        f.click(w.yomikomubotan);
        EXPECT_EQ(w.story, saved);
        EXPECT_EQ(w.titletext->text(), QStringLiteral("物語"));
        // The load keeps the page number and refills the boxes from the loaded story, so page 4's
        // unstored text gives way to the saved, empty line.
        EXPECT_EQ(w.currentPage, 4);
        EXPECT_TRUE(w.mes[0]->text().isEmpty());
        EXPECT_EQ(f.shown(0), !build.panelButtons());
        // On failure the collected messages are printed, one per line.
        EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(u'\n').toStdString();
    }
}

TEST(FileCommands, ASavedStoryReadsBackThroughTheStoryLibrary) {
    EditorFixture f;
    author(f);
    openFilePanel(f);
    f.click(f.w->kirokubotan2);
    // Taken straight after the plain save; that save already wrote the story that this copy is
    // compared with.
    const Story plainSaved = f.w->story;
    EXPECT_EQ(toQString(plainSaved.title), kDefaultTitle);
    openFilePanel(f);
    // The protected save runs second on the same story and pads its lines, so padded differs from
    // plainSaved.
    f.click(f.w->kirokubotan);
    const Story padded = f.w->story;

    // Each reader fills an empty story, so any field it leaves alone would show up in the
    // comparison.
    Story plain = Story::empty();
    EXPECT_TRUE(ReadPlainTables(plain, f.dir.path()));
    EXPECT_TRUE(ReadPlainText(plain, f.dir.path()));
    EXPECT_EQ(plain, plainSaved);
    EXPECT_EQ(toQString(plain.lines[0][0]), QStringLiteral("一行目　最初のページ"));

    Story fromProtected = Story::empty();
    EXPECT_TRUE(ReadProtectedTables(fromProtected, f.dir.path()));
    EXPECT_TRUE(ReadProtectedText(fromProtected, f.dir.path()));
    // The protected files hold at most kProtectedWidth characters per line: longer lines come back
    // cut, shorter ones stay as padded.
    Story expected = padded;
    for (auto& page : expected.lines)
        for (Text& line : page)
            line.resize(std::min<std::size_t>(line.size(), kProtectedWidth));
    EXPECT_EQ(fromProtected, expected);
    // Page 3's 54-character line proves the cut rather than just the padding.
    EXPECT_EQ(fromProtected.lines[3][8].size(), kProtectedWidth);
}

// A protected save pads every line of the story with spaces to 40 characters: "abc" becomes "abc"
// plus 37 blanks, and an empty line becomes 40 blanks.
TEST(FileCommands, AProtectedSavePadsTheStoryButNotTheShownTextBoxes) {
    EditorFixture f;
    EditorWindow& w = *f.w;
    f.type(w.mes[0], QStringLiteral("abc"));
    f.nextPage();
    f.type(w.mes[0], QStringLiteral("xyz"));
    openFilePanel(f);
    f.click(w.kirokubotan);
    const QString blanks37(37, QLatin1Char(' '));
    EXPECT_EQ(toQString(w.story.lines[0][0]), QStringLiteral("abc") + blanks37);
    EXPECT_EQ(toQString(w.story.lines[1][0]), QStringLiteral("xyz") + blanks37);
    EXPECT_EQ(toQString(w.story.lines[5][2]), QString(40, QLatin1Char(' ')));
    // The shown box keeps its unpadded text even though the story behind it is padded.
    EXPECT_EQ(w.mes[0]->text(), QStringLiteral("xyz"));
    EXPECT_FALSE(f.shown(0));
    EXPECT_TRUE(QFileInfo::exists(protectedTablesPath(f.dir.path())));
    EXPECT_TRUE(QFileInfo::exists(protectedTextPath(f.dir.path())));
    // Only the protected pair is written; no plain tables file appears.
    EXPECT_FALSE(QFileInfo::exists(plainTablesPath(f.dir.path())));

    // Leaving page 1 stores the box's unpadded "xyz" over the padded line, and page 0's padded
    // text is loaded into the box.
    f.previousPage();
    EXPECT_EQ(toQString(w.story.lines[1][0]), QStringLiteral("xyz"));
    EXPECT_EQ(w.mes[0]->text(), QStringLiteral("abc") + blanks37);
}

// The editor reads only the plain pair: a protected save made later leaves a load unaffected.
TEST(FileCommands, ALoadAfterAProtectedSaveGivesTheLastPlainSave) {
    EditorFixture f;
    EditorWindow& w = *f.w;
    f.type(w.mes[0], QStringLiteral("plain"));
    openFilePanel(f);
    f.click(w.kirokubotan2);
    const Story plainSaved = w.story;
    f.type(w.mes[0], QStringLiteral("protected"));
    openFilePanel(f);
    f.click(w.kirokubotan);
    // Guards the test: the protected save must have changed the story, or the load would prove
    // nothing.
    ASSERT_NE(w.story, plainSaved);
    openFilePanel(f);
    f.click(w.yomikomubotan);
    EXPECT_EQ(w.story, plainSaved);
    EXPECT_EQ(w.mes[0]->text(), QStringLiteral("plain"));
    // The date folder's GAME.DAT is not empty while the load runs, yet the load took its story
    // from the plain pair.
    EXPECT_NE(f.dir.read(QStringLiteral("date/GAME.DAT")), QByteArray());
    EXPECT_TRUE(f.messages.isEmpty());
}

TEST(FileCommands, ASaveCreatesAMissingDateFolder) {
    EditorFixture f;
    // A fresh temporary folder has no date subfolder, so the save itself must create it.
    ASSERT_FALSE(QFileInfo::exists(f.dir.file(QStringLiteral("date"))));
    openFilePanel(f);
    f.click(f.w->kirokubotan2);
    EXPECT_TRUE(f.messages.isEmpty());
    // The tables file has a fixed size, kTableFileSize bytes, whatever the story holds.
    EXPECT_EQ(QFileInfo(plainTablesPath(f.dir.path())).size(), kTableFileSize);
    EXPECT_TRUE(QFileInfo::exists(plainTextPath(f.dir.path())));
}

// A save that cannot write tells the author which file failed, keeps the panel open, leaves the
// files as they were and the story unpadded.
TEST(FileCommands, AFailedSaveTellsTheAuthorAndChangesNothing) {
    // Runs for both kinds of save; each must fail the same way.
    for (const bool protectedSave : {false, true}) {
        EditorFixture f;
        EditorWindow& w = *f.w;
        // A plain file named date blocks creating the folder, so every write under it fails.
        f.dir.write(QStringLiteral("date"), "not a folder");
        f.type(w.mes[2], QStringLiteral("short"));
        Story before = storedCopy(f);
        // The title box still shows the default title, which the story is expected to carry after
        // the attempt.
        before.title = toText(kDefaultTitle);
        openFilePanel(f);
        f.click(protectedSave ? w.kirokubotan : w.kirokubotan2);
        ASSERT_EQ(f.messages.size(), 1);
        EXPECT_TRUE(f.messages[0].contains(QStringLiteral("セーブできませんでした")));
        // The message names the blocked path in the platform's own separators.
        EXPECT_TRUE(
            f.messages[0].contains(QDir::toNativeSeparators(f.dir.file(QStringLiteral("date")))))
            << f.messages[0].toStdString();
        EXPECT_EQ(f.dir.read(QStringLiteral("date")), "not a folder");
        // Equal to the unpadded copy, so even the protected save left the story unpadded when
        // writing failed.
        EXPECT_EQ(w.story, before);
        EXPECT_TRUE(f.shown(0));
    }
}

TEST(FileCommands, AFailedTextWriteNamesTheTextFile) {
    EditorFixture f;
    EditorWindow& w = *f.w;
    // Only the text file's path is blocked, so the failure must come from the text write and name
    // that file.
    f.dir.mkdir(QStringLiteral("date/SINARIO.DAT2")); // a folder stands where the file goes
    openFilePanel(f);
    f.click(w.kirokubotan2);
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].contains(QStringLiteral("SINARIO.DAT2")))
        << f.messages[0].toStdString();
    EXPECT_TRUE(QFileInfo(f.dir.file(QStringLiteral("date/SINARIO.DAT2"))).isDir());
    EXPECT_TRUE(f.shown(0));
}

// Loading with either plain file missing must fail, name a missing file and leave the story, the
// boxes and the panel as they were.
TEST(FileCommands, ALoadWithoutBothPlainFilesKeepsTheStoryBeingEdited) {
    struct Case {
        const char* name;
        bool tables;
        bool text;
        QString named;
    };
    // named is the file the message must mention: with both files missing it is the tables file,
    // GAME.DAT2.
    const std::array<Case, 3> cases = {{
        {"neither", false, false, QStringLiteral("GAME.DAT2")},
        {"no text", true, false, QStringLiteral("SINARIO.DAT2")},
        {"no tables", false, true, QStringLiteral("GAME.DAT2")},
    }};
    for (const Case& c : cases) {
        EditorFixture f;
        EditorWindow& w = *f.w;
        // The folder exists, so only the missing files can make the load fail.
        f.dir.mkdir(QStringLiteral("date"));
        // A story differing in its first line, so any partial read into the window would show.
        Story other = Story::editorDefaults();
        other.lines[0][0] = u"other";
        if (c.tables) {
            ASSERT_TRUE(WritePlainTables(other, f.dir.path()));
        }
        if (c.text) {
            ASSERT_TRUE(WritePlainText(other, f.dir.path()));
        }
        f.type(w.mes[0], QStringLiteral("mine"));
        f.type(w.titletext, QStringLiteral("my title"));
        const Story before = w.story;
        openFilePanel(f);
        f.click(w.yomikomubotan);
        ASSERT_EQ(f.messages.size(), 1) << c.name;
        EXPECT_TRUE(f.messages[0].contains(QStringLiteral("ロードできませんでした")));
        EXPECT_TRUE(f.messages[0].contains(c.named)) << c.name << f.messages[0].toStdString();
        EXPECT_EQ(w.story, before) << c.name;
        EXPECT_EQ(w.mes[0]->text(), QStringLiteral("mine"));
        EXPECT_EQ(w.titletext->text(), QStringLiteral("my title"));
        EXPECT_TRUE(f.shown(0));
    }
}

// Loading files cut short keeps what they hold, resets the rest and still reports both files.
TEST(FileCommands, ALoadOfShortFilesTakesWhatTheyHoldAndTellsTheAuthor) {
    EditorFixture f;
    EditorWindow& w = *f.w;
    f.dir.mkdir(QStringLiteral("date"));
    Story full = Story::editorDefaults();
    full.title = u"短い";
    full.bgm[0] = 4;
    full.bgm[300] = 9;
    full.lines[0][0] = u"残る";
    full.lines[200][0] = u"消える";
    full.comments[0] = u"消える";
    ASSERT_TRUE(WritePlainTables(full, f.dir.path()));
    ASSERT_TRUE(WritePlainText(full, f.dir.path()));
    // The tables file is cut to its first 100 bytes.
    f.dir.write(QStringLiteral("date/GAME.DAT2"),
                f.dir.read(QStringLiteral("date/GAME.DAT2")).left(100));
    const QByteArray text = f.dir.read(QStringLiteral("date/SINARIO.DAT2"));
    // The text file is cut just after the first line break found from byte 20 on; the +2 keeps the
    // CR LF itself.
    f.dir.write(QStringLiteral("date/SINARIO.DAT2"), text.left(text.indexOf("\r\n", 20) + 2));

    openFilePanel(f);
    f.click(w.yomikomubotan);
    ASSERT_FALSE(f.messages.isEmpty());
    EXPECT_TRUE(f.messages.join(u'\n').contains(QStringLiteral("GAME.DAT2")));
    EXPECT_TRUE(f.messages.join(u'\n').contains(QStringLiteral("SINARIO.DAT2")));
    EXPECT_EQ(w.story.bgm[0], 4);
    // bgm[300] lay beyond the 100 kept bytes, so it comes back as 0.
    EXPECT_EQ(w.story.bgm[300], 0);
    EXPECT_EQ(toQString(w.story.lines[0][0]), QStringLiteral("残る"));
    EXPECT_TRUE(w.story.lines[200][0].empty());
    // The comment lay in the cut part, so it holds the editor's default rather than the value
    // written.
    EXPECT_EQ(toQString(w.story.comments[0]), QStringLiteral("メニュー"));
    EXPECT_EQ(w.story.rules[6][5][1], 128);
    EXPECT_EQ(w.titletext->text(), QStringLiteral("短い"));
    EXPECT_EQ(w.mes[0]->text(), QStringLiteral("残る"));
    EXPECT_EQ(w.bgmno->text(), QStringLiteral("4"));
}

} // namespace
} // namespace kest::test
