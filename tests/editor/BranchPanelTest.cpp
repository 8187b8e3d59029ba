/*
 * Drives EditorWindow's branch panel through EditorFixture by moving scroll bars with arrow
 * presses or drags. Turning the page with nextPage stores the panel into story.rules and
 * story.branches, which the tests then read. Covered cases: signed delta labels and their stored
 * values plus 128, flag and target bars, the bars on a page never edited, a delta label missing
 * its "+", and rule bytes beyond a bar's range that are kept as read. A walk through loaded pages
 * must leave the story unchanged.
 */
#include "EditorFixture.h"
#include "platform/QtText.h"
#include "platform/StoryFolder.h"

#include <QDir>

namespace kest::test {
namespace {

// A delta is stored as the shown value plus 128: +5 gives 133, 0 gives 128, -128 gives 0 and +127
// gives 255.
TEST(BranchPanel, DeltaLabelsShowTheSignedChangeAndStoreItPlus128) {
    struct Case {
        const char* name;
        std::function<void(QScrollBar*)> move;
        QString label;
        int stored;
    };
    const std::array<Case, 4> cases = {{
        {"five right", [](QScrollBar* b) { EditorFixture::arrow(b, true, 5); },
         QStringLiteral("+5"), 133},
        {"there and back",
         [](QScrollBar* b) {
             EditorFixture::arrow(b, true);
             EditorFixture::arrow(b, false);
         },
         QStringLiteral("0"), 128},
        {"to the left end", [](QScrollBar* b) { EditorFixture::dragToEnd(b, false); },
         QStringLiteral("-128"), 0},
        {"to the right end", [](QScrollBar* b) { EditorFixture::dragToEnd(b, true); },
         QStringLiteral("+127"), 255},
    }};
    for (const Case& c : cases) {
        // Bars 0 and 5 land at rules[6][0][0] and rules[7][0][2], traced through rules[6 + j %
        // 2][0][j / 2].
        for (const int j : {0, 5}) {
            // A fresh fixture per run keeps one case's stored rules from reaching the next.
            EditorFixture f;
            f.click(f.w->Command[2]);
            c.move(f.w->flag_k2s[j]);
            EXPECT_EQ(f.w->flag_k2[j]->text(), c.label) << c.name;
            // Leaving page 0 stores its panel, so the rules can only be read after the page turn.
            f.nextPage();
            EXPECT_EQ(f.w->story.rules[6 + j % 2][0][j / 2], c.stored) << c.name;
        }
    }
}

TEST(BranchPanel, FlagAndTargetBarsWriteTheirLabelsAndTheStoreTakesThem) {
    EditorFixture f;
    f.click(f.w->Command[2]);
    EditorWindow& w = *f.w;
    // Dragging to the right end reaches each bar's maximum, which shows as 11 for flag_zs, 10 for
    // flag_ks and 301 for bungis.
    f.dragToEnd(w.flag_zs[3], true);
    f.dragToEnd(w.flag_ks[4], true);
    f.arrow(w.flag_z2s[1], true, 3);
    f.dragToEnd(w.bungis[2], true);
    f.arrow(w.bungis[0], true, 2);
    EXPECT_EQ(w.flag_z[3]->text(), QStringLiteral("11"));
    EXPECT_EQ(w.flag_k[4]->text(), QStringLiteral("10"));
    EXPECT_EQ(w.flag_z2[1]->text(), QStringLiteral("3"));
    EXPECT_EQ(w.bungil[2]->text(), QStringLiteral("301"));
    f.nextPage();
    const Story& s = w.story;
    // These expectations follow the pattern rules[base + j % 2][page][j / 2], with bases 0, 2 and
    // 4 for flag_zs, flag_z2s and flag_ks: flag_zs[3] goes to rules[1][0][1].
    EXPECT_EQ(s.rules[1][0][1], 11);
    EXPECT_EQ(s.rules[4][0][2], 10);
    EXPECT_EQ(s.rules[3][0][0], 3);
    EXPECT_EQ(s.branches[0][2], 301);
    EXPECT_EQ(s.branches[0][0], 2);
    // A target bar never moved stores 0.
    EXPECT_EQ(s.branches[0][1], 0);
    // Target bars keep their place, rule bars go to the new page's values.
    EXPECT_EQ(w.bungis[2]->value(), 301);
    // The bar still reads 301, but its label already shows the new page's stored target.
    EXPECT_EQ(w.bungil[2]->text(), QStringLiteral("0"));
    EXPECT_EQ(w.flag_zs[3]->value(), 0);
    EXPECT_EQ(w.flag_z[3]->text(), QStringLiteral("0"));
}

TEST(BranchPanel, APageNeverEditedShowsZeroDeltasWithTheBarsAt128) {
    EditorFixture f;
    f.click(f.w->Command[2]);
    // Even bars move right and odd bars left, by j + 1 steps each, so every bar leaves 128 before
    // the page turns.
    for (int j = 0; j < EditorWindow::kRulePairs; ++j)
        f.arrow(f.w->flag_k2s[j], j % 2 == 0, j + 1);
    f.nextPage();
    for (int j = 0; j < EditorWindow::kRulePairs; ++j) {
        // Page 1 was never edited, so every delta bar returns to 128 and shows "0".
        EXPECT_EQ(f.w->flag_k2s[j]->value(), 128);
        EXPECT_EQ(f.w->flag_k2[j]->text(), QStringLiteral("0"));
    }
}

// A delta shown while its bar already stands at the value reads without "+" until the branch
// panel's own button refreshes it; both texts store the same byte.
TEST(BranchPanel, ADeltaReadsWithoutPlusUntilTheBranchButtonRefreshesIt) {
    EditorFixture f;
    EditorWindow& w = *f.w;
    f.click(w.Command[2]);
    f.arrow(w.flag_k2s[0], true, 5);
    f.nextPage();
    f.arrow(w.flag_k2s[0], true, 5); // page 1 gets the same delta, so the bar stays at 133
    f.previousPage();
    EXPECT_EQ(w.flag_k2s[0]->value(), 133);
    EXPECT_EQ(w.flag_k2[0]->text(), QStringLiteral("5"));

    // Reaching the branch panel through Command[1] and Command6[0] shows it, yet leaves the
    // unsigned label as it was.
    f.click(w.Command[1]);
    f.click(w.Command6[0]);
    EXPECT_TRUE(f.shown(2));
    EXPECT_EQ(w.flag_k2[0]->text(), QStringLiteral("5"));
    f.nextPage();
    EXPECT_EQ(w.story.rules[6][0][0], 133);
    f.previousPage();
    EXPECT_EQ(w.flag_k2[0]->text(), QStringLiteral("5"));
    // Only this button rewrites the label with its sign.
    f.click(w.Command[2]);
    EXPECT_EQ(w.flag_k2[0]->text(), QStringLiteral("+5"));
    f.nextPage();
    EXPECT_EQ(w.story.rules[6][0][0], 133);
}

// Writes a story into the fixture's folder with the story library, as another program would.
void writeStory(EditorFixture& f, const Story& story) {
    // ASSERT in a void helper returns from the helper only; the calling test goes on.
    f.dir.mkdir(QStringLiteral("date"));
    ASSERT_TRUE(WritePlainTables(story, f.dir.path()));
    ASSERT_TRUE(WritePlainText(story, f.dir.path()));
}

TEST(BranchPanel, RuleBytesBeyondTheBarsAreShownAndStoredBackUnchanged) {
    Story odd = Story::editorDefaults();
    // These rule bytes lie beyond what each bar can show, and the page fields beside them are out
    // of range too.
    odd.rules[0][1][0] = 15; // flag number above 11
    odd.rules[1][1][2] = 255;
    odd.rules[4][1][0] = 200; // flag number above 10
    odd.rules[5][1][1] = 11;
    odd.rules[2][1][0] = 7;
    odd.branches[1][0] = -5;
    odd.branches[1][1] = 1000;
    odd.characters[1][2] = 99;
    odd.background[1] = 77;
    odd.bgm[1] = 250;
    for (const EditorBuild& build : {EditorBuild::kestedit(), EditorBuild::kestedit_dx()}) {
        EditorFixture f(build);
        EditorWindow& w = *f.w;
        writeStory(f, odd);
        // Command buttons are clicked only when the build has them.
        if (w.Command[0])
            f.click(w.Command[0]);
        f.click(w.yomikomubotan);
        // The odd values sit on page 1, so the editor moves there before reading the panel.
        f.nextPage();
        if (w.Command[2])
            f.click(w.Command[2]);
        EXPECT_EQ(w.flag_z[0]->text(), QStringLiteral("15"));
        // The label shows the raw byte while the bar stops at its maximum of 11. flag_ks stops at
        // 10 the same way.
        EXPECT_EQ(w.flag_zs[0]->value(), 11);
        EXPECT_EQ(w.flag_z[5]->text(), QStringLiteral("255"));
        EXPECT_EQ(w.flag_zs[5]->value(), 11);
        EXPECT_EQ(w.flag_k[0]->text(), QStringLiteral("200"));
        EXPECT_EQ(w.flag_ks[0]->value(), 10);
        EXPECT_EQ(w.flag_k[3]->text(), QStringLiteral("11"));
        EXPECT_EQ(w.flag_ks[3]->value(), 10);
        EXPECT_EQ(w.bungil[0]->text(), QStringLiteral("-5"));
        EXPECT_EQ(w.chr[2]->text(), QStringLiteral("99"));

        // Stored back as read, and again after a second visit.
        f.nextPage();
        f.previousPage();
        f.nextPage();
        // Since no bar was moved, the odd bytes must come back exactly as read, even after a
        // second visit.
        EXPECT_EQ(w.story, odd) << (build.panelButtons() ? "kestedit" : "kestedit_dx");

        // Moving the bar replaces the odd value with one the bar offers.
        f.previousPage();
        // One left step from the maximum of 11 gives 10, which then replaces the odd 15.
        f.arrow(w.flag_zs[0], false);
        EXPECT_EQ(w.flag_z[0]->text(), QStringLiteral("10"));
        f.nextPage();
        EXPECT_EQ(w.story.rules[0][1][0], 10);
        // Replacing an odd value must not raise any message.
        EXPECT_TRUE(f.messages.isEmpty());
    }
}

TEST(BranchPanel, WalkingThroughLoadedPagesChangesNoRuleAndSignsEveryDeltaInTheWideWindow) {
    Story loaded = Story::editorDefaults();
    for (int p = 0; p < 6; ++p)
        for (int c = 0; c < kChoices; ++c)
            loaded.setRule(p, c,
                           {std::uint8_t(c + 1), std::uint8_t(p), std::uint8_t(10 * p),
                            std::uint8_t(200 + c), std::uint8_t(p % 11), std::uint8_t(c),
                            std::uint8_t(p < 3 ? 133 : 100 + p), 255});
    EditorFixture f(EditorBuild::kestedit_dx());
    writeStory(f, loaded);
    f.click(f.w->yomikomubotan);
    // Six steps forward and six back end on page 0, showing every loaded page along the way.
    for (int step = 0; step < 12; ++step) {
        step < 6 ? f.nextPage() : f.previousPage();
        for (int j = 0; j < EditorWindow::kRulePairs; ++j) {
            // The expected label is the bar's value minus 128, with "+" only above zero: 133 gives
            // "+5", 128 gives "0" and 103 gives "-25".
            const int delta = f.w->flag_k2s[j]->value() - 128;
            EXPECT_EQ(f.w->flag_k2[j]->text(),
                      (delta > 0 ? QStringLiteral("+") : QString()) + QString::number(delta));
        }
    }
    EXPECT_EQ(f.w->currentPage, 0);
    // Showing pages must not change any rule, so the story still equals what was written.
    EXPECT_EQ(f.w->story, loaded);
}

} // namespace
} // namespace kest::test
