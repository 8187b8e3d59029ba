#include "tests/core/reading/EngineFixture.h"

#include <algorithm>
#include <functional>

namespace kest::test {
namespace {

constexpr Pixel kOldBackground = 0xFF1A2B3C;
constexpr Pixel kNewBackground = 0xFFC0D0E0;

// Page 0 stands on background 1, page 1 on background 2: the forward arrow on page 0 starts a
// change with a wipe.
class PageTransitionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writePicture(u"gra/bg1.bmp", solid(640, 480, kOldBackground));
        writePicture(u"gra/bg2.bmp", solid(640, 480, kNewBackground));
        story.background[0] = 1;
        story.background[1] = 2;
        story.background[2] = 2;
    }

    // Releases the forward arrow on page 0 and leaves the change to page 1 unplayed.
    void startChangeToPageOne() {
        open();
        start();
        ASSERT_EQ(e().currentPage, 0);
        e().ForwardArrowPress();
        e().ForwardArrowRelease();
        ASSERT_TRUE(e().transitionPending());
    }

    // Plays one frame as a front end does; returns the pause it waited before it.
    int playFrame() {
        const int pause = e().nextPause();
        const auto revision = e().screenRevision;
        e().nextFrame();
        EXPECT_GT(e().screenRevision, revision) << "each frame changes what the window shows";
        return pause;
    }
};

// Each wipe pass renews a strip at the top of each of the eleven bands of 42 rows, three rows
// deeper than the pass before; the last band runs on past row 461.
constexpr int kBandDepth[14] = {6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45};

bool renewed(int row, int passes) {
    const int bandTop = 42 * std::min(row / 42, 10);
    return row - bandTop < kBandDepth[passes - 1];
}

TEST_F(PageTransitionTest, PageChangeIsFourteenWipeFramesThenThePageThenTheText) {
    open();
    start();
    const Image before = e().screen.image();
    ASSERT_EQ(before.pixel(0, 0), kOldBackground & kOverlayMask);
    ASSERT_TRUE(e().bgmTimer);

    e().ForwardArrowPress();
    e().ForwardArrowRelease();
    ASSERT_TRUE(e().transitionPending());
    EXPECT_EQ(e().currentPage, 1);
    EXPECT_FALSE(e().bgmTimer) << "off for the whole change";
    EXPECT_EQ(e().screen.image(), before) << "nothing drawn before the first frame";

    std::vector<int> waited;
    for (int passes = 1; passes <= 14; ++passes) {
        SCOPED_TRACE(testing::Message() << "after wipe pass " << passes);
        waited.push_back(playFrame());
        ASSERT_TRUE(e().transitionPending());
        for (int y = 0; y < 480; ++y) {
            // The wipe copies the bare background, without the text window's overlay.
            const Pixel expected = renewed(y, passes) ? kNewBackground : before.pixel(0, y);
            ASSERT_EQ(e().screen.image().pixel(0, y), expected) << "row " << y;
            ASSERT_EQ(e().screen.image().pixel(639, y), expected) << "row " << y;
        }
        EXPECT_EQ(lineTexts(), std::vector<Text>(kLinesPerPage));
        EXPECT_FALSE(e().bgmTimer);
    }

    // The page, whole, without the text window.
    waited.push_back(playFrame());
    ASSERT_TRUE(e().transitionPending());
    EXPECT_EQ(e().screen.image(), solid(640, 480, kNewBackground));
    EXPECT_EQ(lineTexts(), std::vector<Text>(kLinesPerPage));
    EXPECT_FALSE(e().bgmTimer);

    // Then the text window, the text and the music loop.
    waited.push_back(playFrame());
    EXPECT_FALSE(e().transitionPending());
    EXPECT_EQ(e().screen.image(), solid(640, 480, kNewBackground & kOverlayMask));
    EXPECT_EQ(lineTexts(), withBlank(pageText(1), {7}));
    EXPECT_TRUE(e().bgmTimer);
    EXPECT_FALSE(e().yazitusi1.shown) << "page 1 has choices";

    std::vector<int> expected(14, 10);
    expected.push_back(0);
    expected.push_back(200);
    EXPECT_EQ(waited, expected);
    EXPECT_EQ(e().nextPause(), 0);
}

TEST_F(PageTransitionTest, SameBackgroundGivesThePageAtOnceAndTheTextAfter200Ms) {
    open();
    reach(1);
    const Image page1 = e().screen.image();
    e().LinePress(6, MouseButton::Left); // to page 2, on the same background

    EXPECT_EQ(e().nextPause(), 0);
    e().nextFrame();
    EXPECT_EQ(e().screen.image(), solid(640, 480, kNewBackground));
    EXPECT_NE(e().screen.image(), page1);
    EXPECT_EQ(lineTexts(), std::vector<Text>(kLinesPerPage));
    EXPECT_FALSE(e().bgmTimer);

    EXPECT_EQ(e().nextPause(), 200);
    e().nextFrame();
    EXPECT_FALSE(e().transitionPending());
    EXPECT_EQ(e().screen.image(), solid(640, 480, kNewBackground & kOverlayMask));
    EXPECT_EQ(lineTexts(), pageText(2));
    EXPECT_TRUE(e().bgmTimer);
}

// Input reaches the engine only between frames; whatever arrives while a change is being shown
// is handled as if the change had been played to its end first.
TEST_F(PageTransitionTest, InputDuringAChangeIsHandledAfterIt) {
    struct Input {
        const char* name;
        std::function<void(ReadingEngine&)> send;
    };
    const Input inputs[] = {
        {"left press on line 6, a choice to page 2",
         [](ReadingEngine& r) {
             r.LinePress(6, MouseButton::Left);
             r.LineRelease(6, MouseButton::Left);
         }},
        {"left press on line 8, the ending",
         [](ReadingEngine& r) { r.LinePress(8, MouseButton::Left); }},
        {"right press on the window", [](ReadingEngine& r) { r.ToggleMenu(MouseButton::Right); }},
        {"right press on line 3", [](ReadingEngine& r) { r.LinePress(3, MouseButton::Right); }},
        {"tick of the music loop", [](ReadingEngine& r) { r.LoopMusic(); }},
    };
    struct Seen {
        PageNo page;
        std::uint8_t m;
        FlagTable flags;
        PageHistory history;
        PageLook look;
        Image screen;
        bool titleShown;
        bool timer;
        std::vector<Bytes> commands;
        bool pendingAfterInput; // a change of the input's own, if any
    };
    mci.statusReply = "stopped";
    auto afterInput = [&](const Input& input, int framesFirst) {
        startChangeToPageOne();
        mci.take();
        for (int i = 0; i < framesFirst && e().transitionPending(); ++i)
            e().nextFrame();
        input.send(e());
        const bool pending = e().transitionPending();
        play();
        return Seen{
            e().currentPage,    e().m,        e().flags,  e().history, look(), e().screen.image(),
            e().titlepic.shown, e().bgmTimer, mci.take(), pending};
    };

    constexpr int kWholeChange = 16;
    for (const Input& input : inputs) {
        const Seen expected = afterInput(input, kWholeChange);
        for (int frames : {0, 1, 14, 15}) {
            SCOPED_TRACE(testing::Message() << input.name << ", after " << frames << " frames");
            const Seen seen = afterInput(input, frames);
            EXPECT_EQ(seen.page, expected.page);
            EXPECT_EQ(seen.m, expected.m);
            EXPECT_EQ(seen.flags, expected.flags);
            EXPECT_EQ(seen.history, expected.history);
            EXPECT_EQ(seen.look, expected.look);
            EXPECT_EQ(seen.screen, expected.screen);
            EXPECT_EQ(seen.titleShown, expected.titleShown);
            EXPECT_EQ(seen.timer, expected.timer);
            EXPECT_EQ(seen.commands, expected.commands);
            EXPECT_EQ(seen.pendingAfterInput, expected.pendingAfterInput);
        }
    }
}

} // namespace
} // namespace kest::test
