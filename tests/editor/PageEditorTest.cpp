/*
 * Drives the page editor window through an EditorFixture with real key, click and scroll-bar
 * input, then checks what the controls show against the Story the window keeps. The fixture
 * helpers (key, click, arrow, type, goToPage, nextPage, dragToEnd) act as a user would. A page
 * switch is when the controls' contents are copied into the story, so most checks compare the
 * widgets and the story before and after a switch. Pages run from 0 to 300 and wrap at both ends.
 */
#include "EditorFixture.h"

namespace kest::test {
namespace {

// Each key check is repeated under these modifier sets, so Enter, F1 and F2 must act the same with
// Shift, Control or Shift+Alt held as with no modifier.
const std::array<Qt::KeyboardModifiers, 4> kModifiers = {
    Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::ShiftModifier | Qt::AltModifier};

TEST(PageEditor, OpensWithTheInitialContentsAndTheFocusInTheFirstLine) {
    // Both editor builds must open alike: the same default lines, zeroed labels and bars, and a
    // story equal to the editor defaults.
    for (const EditorBuild& build : {EditorBuild::kestedit(), EditorBuild::kestedit_dx()}) {
        EditorFixture f(build);
        EditorWindow& w = *f.w;
        // Line k shows Text(k+1), so mes[0] reads Text1.
        for (int k = 0; k < kLinesPerPage; ++k)
            EXPECT_EQ(w.mes[k]->text(), QStringLiteral("Text%1").arg(k + 1));
        EXPECT_EQ(w.titletext->text(), QStringLiteral("ここにタイトルを入力して下さい"));
        EXPECT_EQ(w.comment->text(), QStringLiteral("メニュー"));
        QList<QLabel*> values = {w.sinno, w.sinnok, w.bgmno};
        for (auto* l : w.chr)
            values << l;
        for (auto* l : w.bungil)
            values << l;
        for (int j = 0; j < EditorWindow::kRulePairs; ++j)
            values << w.flag_z[j] << w.flag_z2[j] << w.flag_k[j] << w.flag_k2[j];
        for (QLabel* label : values)
            EXPECT_EQ(label->text(), QStringLiteral("0"));
        QList<QScrollBar*> bars = {w.sinnos, w.bgmnos};
        for (auto* b : w.chrs)
            bars << b;
        for (auto* b : w.bungis)
            bars << b;
        for (int j = 0; j < EditorWindow::kRulePairs; ++j) {
            bars << w.flag_zs[j] << w.flag_z2s[j] << w.flag_ks[j];
            // The second effect bar is the one bar that does not start at 0: it stands at 128,
            // which its label shows as a delta of 0.
            EXPECT_EQ(w.flag_k2s[j]->value(), 128);
        }
        for (QScrollBar* bar : bars)
            EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(w.currentPage, 0);
        EXPECT_EQ(w.story, Story::editorDefaults());
        EXPECT_EQ(QApplication::focusWidget(), w.mes[0]);
    }
}

TEST(PageEditor, EnterMovesTheFocusToTheNextLineAndFromTheLastToTheFirst) {
    EditorFixture f;
    for (const Qt::KeyboardModifiers modifiers : kModifiers) {
        for (int i = 0; i < kLinesPerPage; ++i) {
            for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
                f.w->mes[i]->setFocus();
                f.key(i, enter, modifiers);
                EXPECT_EQ(QApplication::focusWidget(), f.w->mes[(i + 1) % kLinesPerPage])
                    << "line " << i << " modifiers " << modifiers.toInt();
            }
        }
    }
    EXPECT_EQ(f.w->mes[8]->text(), QStringLiteral("Text9")); // Enter types nothing
}

TEST(PageEditor, F1AndF2SwitchPagesAndWrapAround) {
    struct Case {
        int from;
        Qt::Key key;
        int to;
    };
    // F1 goes back and F2 forward. From 0, F1 wraps to 300 and from 300, F2 wraps to 0, while 299
    // to 300 shows the top page is reached without wrapping.
    const std::array<Case, 5> cases = {{
        {0, Qt::Key_F1, 300},
        {300, Qt::Key_F2, 0},
        {5, Qt::Key_F2, 6},
        {6, Qt::Key_F1, 5},
        {299, Qt::Key_F2, 300},
    }};
    EditorFixture f;
    for (const Case& c : cases) {
        for (const Qt::KeyboardModifiers modifiers : kModifiers) {
            f.goToPage(c.from);
            f.key(3, c.key, modifiers);
            EXPECT_EQ(f.w->currentPage, c.to) << "from " << c.from;
            // A switch must move the page bar and both page labels as well as currentPage.
            EXPECT_EQ(f.w->sinnos->value(), c.to);
            EXPECT_EQ(f.w->sinnok->text(), QString::number(c.to));
            EXPECT_EQ(f.w->sinno->text(), QString::number(c.to));
        }
    }
}

TEST(PageEditor, FirstF2StoresTheInitialContentsAsPageZero) {
    EditorFixture f;
    // Nothing is stored before the first switch; after F2, page 0 holds the default lines and
    // every other field still equals the editor defaults.
    f.nextPage();
    const Story& s = f.w->story;
    for (int k = 0; k < kLinesPerPage; ++k)
        EXPECT_EQ(toQString(s.lines[0][k]), QStringLiteral("Text%1").arg(k + 1));
    Story expected = Story::editorDefaults();
    expected.lines[0] = s.lines[0];
    EXPECT_EQ(s, expected);
    for (int k = 0; k < kLinesPerPage; ++k)
        EXPECT_TRUE(f.w->mes[k]->text().isEmpty());
    EXPECT_EQ(f.w->comment->text(), QStringLiteral("メニュー"));
    EXPECT_EQ(f.w->sinno->text(), QStringLiteral("1"));
}

TEST(PageEditor, ValueLabelsFollowThePageWhileTheScrollBarsStayWhereTheyStand) {
    EditorFixture f;
    // Command[1] shows the panel that holds the picture and music bars.
    f.click(f.w->Command[1]);
    EditorWindow& w = *f.w;
    f.arrow(w.chrs[3], true, 5);
    f.arrow(w.chrs[0], true, 2);
    f.arrow(w.bgmnos, true, 3);
    EXPECT_EQ(w.chr[3]->text(), QStringLiteral("5"));
    EXPECT_EQ(w.bgmno->text(), QStringLiteral("3"));
    EXPECT_EQ(w.story.background[0], 0); // mirrors write no story field

    // The switch stores the bars where they stand: chrs[3] lands in background[0] and chrs[0] in
    // characters[0][0], so a bar's index and its story field do not share a number.
    f.nextPage();
    EXPECT_EQ(w.story.background[0], 5);
    EXPECT_EQ(w.story.characters[0][0], 2);
    EXPECT_EQ(w.story.bgm[0], 3);
    // The labels now show page 1's stored values, all 0, while the bars keep their positions from
    // page 0.
    EXPECT_EQ(w.chr[3]->text(), QStringLiteral("0"));
    EXPECT_EQ(w.chr[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(w.bgmno->text(), QStringLiteral("0"));
    EXPECT_EQ(w.chrs[3]->value(), 5);
    EXPECT_EQ(w.bgmnos->value(), 3);

    // One step up from the bar's kept 5 gives 6. Going back stores 6 as page 1's background, and
    // the labels are refilled from page 0's stored 5, 2 and 3.
    f.arrow(w.chrs[3], true);
    EXPECT_EQ(w.chr[3]->text(), QStringLiteral("6"));
    f.previousPage();
    EXPECT_EQ(w.story.background[1], 6);
    EXPECT_EQ(w.chr[3]->text(), QStringLiteral("5"));
    EXPECT_EQ(w.chr[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(w.bgmno->text(), QStringLiteral("3"));
}

TEST(PageEditor, TypedLinesSurviveAPageSwitchAndTheTitleBelongsToNoPage) {
    EditorFixture f;
    f.click(f.w->Command[1]);
    f.goToPage(7);
    // Leading, full-width and trailing spaces must come back exactly as typed after a store and a
    // reload.
    const QString typed = QStringLiteral("  ａｂ 漢字 ");
    f.type(f.w->mes[4], typed);
    f.type(f.w->comment, QStringLiteral("七"));
    f.type(f.w->titletext, QStringLiteral("題"));
    f.key(4, Qt::Key_F2);
    EXPECT_TRUE(f.w->mes[4]->text().isEmpty());
    EXPECT_EQ(f.w->titletext->text(), QStringLiteral("題"));
    f.key(4, Qt::Key_F1);
    EXPECT_EQ(f.w->mes[4]->text(), typed);
    EXPECT_EQ(f.w->comment->text(), QStringLiteral("七"));
    EXPECT_EQ(toQString(f.w->story.lines[7][4]), typed);
    EXPECT_EQ(f.w->titletext->text(), QStringLiteral("題"));
    EXPECT_TRUE(f.w->story.title.empty()); // only a save takes the title
}

TEST(PageEditor, APageSwitchWaitsForTheThumbToBeReleased) {
    EditorFixture f;
    f.click(f.w->Command[1]);
    // The callback runs while the thumb is still held, so the page and its label must not have
    // changed yet.
    f.dragToEnd(f.w->sinnos, true, [&] {
        EXPECT_EQ(f.w->currentPage, 0);
        EXPECT_EQ(f.w->sinnok->text(), QStringLiteral("0"));
    });
    // On release the page jumps to 300, the bar's end, and that switch stores page 0's lines.
    EXPECT_EQ(f.w->currentPage, 300);
    EXPECT_EQ(f.w->sinnok->text(), QStringLiteral("300"));
    EXPECT_EQ(toQString(f.w->story.lines[0][0]), QStringLiteral("Text1"));
}

} // namespace
} // namespace kest::test
