/*
 * Checks the workbench's edit history: undo and redo of every kind of control edit, also from
 * another page; how bars and their labels come back; that the keys act wherever the focus is; how
 * typing groups into steps; the changed flag around saves and loads; and the question asked when a
 * window with unsaved edits is closed. Edits are made through the controls with the fixture
 * helpers, and f.stored() is compared before and after, with storyDifference naming any mismatch.
 * Undo and redo first return the editor to the page where the edit was made.
 */
#include "platform/StoryFolder.h"
#include "tests/editor/WorkbenchFixture.h"

namespace kest::test {
namespace {

// One kind of edit: made on the shown page through the controls, as the author makes it.
struct Edit {
    // name only labels failure output; make edits whatever page is shown when it is called.
    const char* name;
    std::function<void(WorkbenchFixture&)> make;
};

// The list is built once and shared by every test run. It covers a text line, the comment, the
// music and picture bars, a branch bar, a condition rule and a dragged effect bar.
const std::vector<Edit>& edits() {
    static const std::vector<Edit> all = {
        {"a text line",
         [](WorkbenchFixture& f) { f.type(f.w->mes[4], QStringLiteral("書いた行")); }},
        {"the comment",
         [](WorkbenchFixture& f) {
             // Command[1] shows the panel that holds the comment, music and picture controls.
             f.click(f.w->Command[1]);
             f.type(f.w->comment, QStringLiteral("注釈"));
         }},
        {"the music bar",
         [](WorkbenchFixture& f) {
             f.click(f.w->Command[1]);
             f.arrow(f.w->bgmnos, true, 3);
         }},
        {"a picture bar",
         [](WorkbenchFixture& f) {
             f.click(f.w->Command[1]);
             f.arrow(f.w->chrs[3], true, 2);
         }},
        {"a branch bar",
         [](WorkbenchFixture& f) {
             // Command[2] shows the panel with the branch and rule bars.
             f.click(f.w->Command[2]);
             f.arrow(f.w->bungis[2], true, 4);
         }},
        {"a condition rule",
         [](WorkbenchFixture& f) {
             f.click(f.w->Command[2]);
             f.arrow(f.w->flag_z2s[3], true, 3);
         }},
        {"an effect delta dragged",
         [](WorkbenchFixture& f) {
             f.click(f.w->Command[2]);
             // A drag to the end moves the bar many times, yet one undo must still bring back the
             // story as it stood before the drag.
             f.dragToEnd(f.w->flag_k2s[1], true);
         }},
    };
    return all;
}

// Every kind of edit made on page 2 is undone from page 7: the editor goes back to page 2 and the
// page reads as before; redo makes it again, also from another page.
TEST(Undo, EveryKindOfEditIsUndoneAndRedoneFromAnotherPage) {
    // Each edit, however many clicks or keys it takes, must be undone by a single undo and made
    // again by a single redo.
    for (const Edit& edit : edits()) {
        WorkbenchFixture f;
        f.goToPage(2);
        const Story before = f.stored();
        edit.make(f);
        const Story edited = f.stored();
        // Guards against an edit that changes nothing, which would let the undo check pass without
        // testing anything.
        ASSERT_NE(edited, before) << edit.name;
        f.goToPage(7);
        f.undo();
        EXPECT_EQ(f.w->currentPage, 2) << edit.name;
        EXPECT_EQ(f.stored(), before) << edit.name << ": " << storyDifference(f.stored(), before);
        f.goToPage(9);
        f.redo();
        EXPECT_EQ(f.w->currentPage, 2) << edit.name;
        EXPECT_EQ(f.stored(), edited) << edit.name << ": " << storyDifference(f.stored(), edited);
        // What the controls show is what the next page switch stores.
        f.nextPage();
        f.previousPage();
        Story inStory = f.w->story;
        inStory.title = edited.title; // the title reaches the story with a save
        EXPECT_EQ(inStory, edited) << edit.name << ": " << storyDifference(inStory, edited);
    }
}

TEST(Undo, BarsComeBackWithTheirLabelsAsTheyWere) {
    WorkbenchFixture f;
    f.click(f.w->Command[2]);
    f.arrow(f.w->flag_k2s[0], true, 5); // +5
    f.nextPage();
    f.arrow(f.w->flag_k2s[0], true, 5); // page 1 has 128 stored: the bar moves from 128 again
    f.previousPage();
    // Shown again, page 0's delta reads 5 without its sign while the bar stands at 133.
    ASSERT_EQ(f.w->flag_k2[0]->text(), QStringLiteral("5"));
    f.arrow(f.w->flag_k2s[0], true, 1);
    // One more click takes the bar to 134 and gives the label its sign back: +6.
    ASSERT_EQ(f.w->flag_k2[0]->text(), QStringLiteral("+6"));
    f.undo();
    // The undo puts back the label text exactly as it was, 5 with no sign, along with the bar at
    // 133.
    EXPECT_EQ(f.w->flag_k2[0]->text(), QStringLiteral("5"));
    EXPECT_EQ(f.w->flag_k2s[0]->value(), 133);
    f.undo(); // page 1's five clicks, one step
    EXPECT_EQ(f.w->currentPage, 1);
    EXPECT_EQ(f.w->flag_k2[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.w->flag_k2s[0]->value(), 128);
    f.undo();
    EXPECT_EQ(f.w->currentPage, 0);
    // After the last undo, page 0 and page 1 both store 128 again, the bar's starting point.
    EXPECT_EQ(f.stored().rules[6][0][0], 128);
    EXPECT_EQ(f.stored().rules[6][1][0], 128);
}

// The keys act on the story whichever control has the focus, and a text box's own undo never
// runs in their place.
TEST(Undo, TheKeysWorkWhereverTheFocusIs) {
    WorkbenchFixture f;
    f.click(f.w->Command[1]);
    f.type(f.w->mes[0], QStringLiteral("abc"));
    f.type(f.w->titletext, QStringLiteral("題"));
    f.arrow(f.w->chrs[0], true, 2);
    // Each undo is sent with the focus on a different control, text boxes among them, whose own
    // undo must not run in place of the story's.
    const QList<QWidget*> places = {f.w->mes[3], f.w->titletext, f.w->chrs[1], f.w->comment};
    for (QWidget* focus : places)
        f.undo(focus);
    EXPECT_EQ(f.w->mes[0]->text(), QStringLiteral("Text1"));
    EXPECT_EQ(f.w->titletext->text(), QStringLiteral("ここにタイトルを入力して下さい"));
    EXPECT_EQ(f.w->chr[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.w->comment->text(), QStringLiteral("メニュー"));
    for (QWidget* focus : places)
        f.redo(focus);
    EXPECT_EQ(f.w->mes[0]->text(), QStringLiteral("abc"));
    EXPECT_EQ(f.w->titletext->text(), QStringLiteral("題"));
    EXPECT_EQ(f.w->chr[0]->text(), QStringLiteral("2"));
}

TEST(Undo, ATypingBurstIsOneStepAndAPageSwitchEndsIt) {
    WorkbenchFixture f;
    f.type(f.w->mes[1], QStringLiteral("one"));
    f.nextPage();
    f.previousPage();
    // The page switch ended the burst that typed 'one', so 'two' is a step of its own: the first
    // undo removes 'two' only and the second removes 'one'.
    QTest::keyClicks(f.w->mes[1], QStringLiteral("two"));
    ASSERT_EQ(f.w->mes[1]->text(), QStringLiteral("onetwo"));
    f.undo();
    EXPECT_EQ(f.w->mes[1]->text(), QStringLiteral("one"));
    f.undo();
    EXPECT_EQ(f.w->mes[1]->text(), QStringLiteral("Text2"));
}

TEST(Undo, TheStoryIsChangedUntilSavedAndAgainAfterAnUndo) {
    WorkbenchFixture f;
    EditHistory& history = f.wb().history();
    EXPECT_FALSE(history.changed());
    f.type(f.w->mes[0], QStringLiteral("x"));
    EXPECT_TRUE(history.changed());
    f.click(f.w->Command[0]);
    // kirokubotan2 saves, after which nothing is counted as changed.
    f.click(f.w->kirokubotan2);
    EXPECT_FALSE(history.changed());
    f.undo();
    EXPECT_TRUE(history.changed()); // the save is not undone: the story now differs from it
    EXPECT_EQ(f.w->mes[0]->text(), QStringLiteral("Text1"));
    f.redo();
    // Redo returns the story to what was saved, so changed() is false again even though steps were
    // undone and redone.
    EXPECT_FALSE(history.changed());
    // A protected save cannot be loaded back: it is no save for this question.
    f.type(f.w->mes[0], QStringLiteral("y"));
    f.click(f.w->Command[0]);
    f.click(f.w->kirokubotan);
    EXPECT_TRUE(history.changed());
}

TEST(Undo, ALoadIsUndoneWithTheEditsItReplaced) {
    for (const EditorBuild& build : {EditorBuild::kestedit(), EditorBuild::kestedit_dx()}) {
        WorkbenchFixture f(build);
        EditorWindow& w = *f.w;
        Story onDisk = Story::editorDefaults();
        onDisk.title = u"読み込む物語";
        onDisk.lines[4][0] = u"ディスクの行";
        // A rule value differing from the defaults on page 4 makes the loaded story differ from
        // the edited one.
        onDisk.rules[6][4][2] = 140;
        f.dir.mkdir(QStringLiteral("date"));
        ASSERT_TRUE(WritePlainTables(onDisk, f.dir.path()));
        ASSERT_TRUE(WritePlainText(onDisk, f.dir.path()));

        f.goToPage(4);
        f.type(w.mes[0], QStringLiteral("まだ保存していない"));
        f.type(w.titletext, QStringLiteral("題"));
        const Story before = f.stored();
        const QString beforeLine = w.mes[0]->text();
        // The panel button is clicked only when this build has one.
        if (w.Command[0])
            f.click(w.Command[0]);
        f.click(w.yomikomubotan);
        ASSERT_EQ(w.mes[0]->text(), QStringLiteral("ディスクの行"));
        // A load leaves nothing unsaved, as a save does.
        EXPECT_FALSE(f.wb().history().changed());
        f.goToPage(11);
        // The undo is made from page 11 and must take the editor back to page 4, restoring the
        // typed line and the stored story from before the load.
        f.undo();
        EXPECT_EQ(w.currentPage, 4);
        EXPECT_EQ(w.mes[0]->text(), beforeLine);
        EXPECT_EQ(f.stored(), before);
        // With the load undone, the story differs from what is on disk, so it counts as changed.
        EXPECT_TRUE(f.wb().history().changed());
        f.redo();
        Story loaded = onDisk;
        EXPECT_EQ(w.currentPage, 4);
        EXPECT_EQ(f.stored(), loaded);
        // Redo brings the loaded title into the title box as well as the loaded story.
        EXPECT_EQ(w.titletext->text(), QStringLiteral("読み込む物語"));
        EXPECT_FALSE(f.wb().history().changed());
    }
}

// Closing over unsaved edits asks; each answer does what it says.
TEST(UnsavedChanges, ClosingAsksAndEachAnswerDoesWhatItSays) {
    struct Case {
        QString answer;
        bool closes;
        bool written;
    };
    // The three answers: the first saves and closes, the second closes without writing, the third
    // keeps the window open.
    const std::vector<Case> cases = {
        {QStringLiteral("セーブ"), true, true},
        {QStringLiteral("保存しない"), true, false},
        {QStringLiteral("キャンセル"), false, false},
    };
    for (const Case& c : cases) {
        WorkbenchFixture f;
        f.type(f.w->mes[2], QStringLiteral("未保存"));
        f.answer(c.answer);
        EXPECT_EQ(f.w->close(), c.closes) << c.answer.toStdString();
        EXPECT_TRUE(f.asked);
        // The plain text file exists only when the answer chose to save.
        EXPECT_EQ(QFileInfo::exists(plainTextPath(f.dir.path())), c.written);
        if (c.written) {
            Story saved = Story::editorDefaults();
            ASSERT_TRUE(ReadPlainText(saved, f.dir.path()));
            EXPECT_EQ(toQString(saved.lines[0][2]), QStringLiteral("未保存"));
        }
    }
}

TEST(UnsavedChanges, NoQuestionWithoutEditsAndNoCloseWhenTheSaveFails) {
    {
        WorkbenchFixture f;
        f.type(f.w->mes[2], QStringLiteral("x"));
        // An edit that was undone leaves nothing unsaved. The cancel answer is set so that, were
        // the question asked anyway, the close would fail.
        f.undo();
        f.answer(QStringLiteral("キャンセル"));
        EXPECT_TRUE(f.w->close());
        // The wait gives a question that comes late the time to show up before asked is read.
        QTest::qWait(300);
        EXPECT_FALSE(f.asked);
    }
    WorkbenchFixture f;
    f.type(f.w->mes[2], QStringLiteral("未保存"));
    // A file named date stands where the save needs a folder, so the save fails. The window must
    // then stay open, report the failure once and still count as changed.
    f.dir.write(QStringLiteral("date"), "a file where the folder should be");
    f.answer(QStringLiteral("セーブ"));
    EXPECT_FALSE(f.w->close());
    EXPECT_TRUE(f.asked);
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("セーブできませんでした")));
    EXPECT_TRUE(f.wb().history().changed());
}

} // namespace
} // namespace kest::test
