#include "tests/core/reading/EngineFixture.h"

namespace kest::test {
namespace {

using EngineDecisionsTest = EngineTest;

// Only damaged story files hold these; the reader's press then changes nothing at all.
TEST_F(EngineDecisionsTest, BranchTargetOutsideTheStoryTakesNoEffectAndStays) {
    for (PageNo target : {PageNo(302), PageNo(-1), PageNo(-32768), PageNo(32767)}) {
        SCOPED_TRACE(target);
        story = engineStory();
        ChoiceRule rule{};
        rule.addFlag1 = 3;
        rule.addDelta1 = 140;
        rule.minValue = 5; // direct setting of flag 5
        rule.maxValue = 9;
        rule.addDelta2 = kDeltaZero;
        story.branches[0][0] = target;
        story.setRule(0, 0, rule);
        open();
        start();
        const auto flags = e().flags;
        const auto history = e().history;
        const PageLook before = look();
        pressLine(6);
        EXPECT_EQ(e().currentPage, 0);
        EXPECT_EQ(e().flags, flags);
        EXPECT_EQ(e().history, history);
        EXPECT_EQ(look(), before);
        EXPECT_FALSE(e().titlepic.shown);
    }
}

TEST_F(EngineDecisionsTest, GoToPageOutsideTheStoryDoesNothing) {
    open();
    reach(1);
    const auto history = e().history;
    const auto played = pauses.size();
    for (PageNo target : {PageNo(302), PageNo(-1)}) {
        e().GoToPage(target);
        EXPECT_FALSE(e().transitionPending()) << target;
        EXPECT_EQ(e().currentPage, 1);
        EXPECT_EQ(e().history, history);
        play();
        EXPECT_EQ(pauses.size(), played);
    }
    goTo(301);
    EXPECT_EQ(e().currentPage, 0);
    EXPECT_EQ(e().history[0], 1);
}

// Flag numbers above 11 come from story files the editor did not write: such a flag reads as 0
// and writes to it are dropped, so the choice still works on the flags that exist.
TEST_F(EngineDecisionsTest, FlagNumbersBeyondElevenNameNoFlag) {
    ChoiceRule base{};
    base.addDelta1 = base.addDelta2 = kDeltaZero;
    ChoiceRule effects = base; // line 6: effects and direct setting on missing flags
    effects.addFlag1 = 12;
    effects.addDelta1 = 200;
    effects.addFlag2 = 2;
    effects.addDelta2 = 129;
    effects.minValue = 200;
    effects.maxValue = 99;
    ChoiceRule atLeast = base; // line 7: flag 12 >= 1 never holds
    atLeast.minFlag = 12;
    atLeast.minValue = 1;
    ChoiceRule atMost = base; // line 8: flag 255 <= 0 always holds
    atMost.maxFlag = 255;
    atMost.maxValue = 0;
    story.branches[0] = {3, 4, 5};
    story.setRule(0, 0, effects);
    story.setRule(0, 1, atLeast);
    story.setRule(0, 2, atMost);
    open();
    start();
    EXPECT_EQ(lineTexts(), withBlank(pageText(0), {7}));

    auto flags = e().flags;
    flags[2] = 1;
    pressLine(6);
    EXPECT_EQ(e().currentPage, 3);
    EXPECT_EQ(e().flags, flags);
}

TEST_F(EngineDecisionsTest, PageChangeKeepsItsOrderOfPauses) {
    story.background[1] = 5; // a new background is wiped in
    writePicture(u"gra/bg5.bmp", solid(640, 480, 0xFF204060));
    open();
    start();
    pauses.clear();
    forward();
    // 14 wipe passes of 10 ms, then the pause before the text window.
    std::vector<int> expected(14, 10);
    expected.push_back(200);
    EXPECT_EQ(pauses, expected);
    EXPECT_EQ(e().screen.image().pixel(100, 100), 0xFF204060 & kOverlayMask);
    EXPECT_TRUE(e().bgmTimer);
}

} // namespace
} // namespace kest::test
