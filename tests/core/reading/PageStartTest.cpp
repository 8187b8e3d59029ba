#include "core/story/SlotFiles.h"
#include "tests/core/reading/EngineFixture.h"

namespace kest::test {
namespace {

constexpr Pixel kBackground1 = 0xFF1A2B3C;
constexpr Pixel kBackground2 = 0xFFC0D0E0;
constexpr Pixel kCharacter = 0xFF00FF00;

// Page 0 on background 1, pages 1 and 2 on background 2 with a character on the left of page 2;
// the folder's own story files hold another story, so that anything read from them shows.
class PageStartTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writePicture(u"gra/bg1.bmp", solid(640, 480, kBackground1));
        writePicture(u"gra/bg2.bmp", solid(640, 480, kBackground2));
        writePicture(u"gra/ch4.bmp", solid(100, 200, kCharacter));
        writePicture(u"gra/ch4s.bmp", solid(100, 200, 0xFF000000));
        story.background[0] = 1;
        story.background[1] = 2;
        story.background[2] = 2;
        story.characters[2][1] = 4;
        Story onDisk = Story::editorDefaults();
        onDisk.title = u"ディスクの物語";
        files.addFolder(file(u"date"));
        EXPECT_TRUE(WritePlainTables(onDisk, files, folder));
        EXPECT_TRUE(WritePlainText(onDisk, files, folder));
        writeClearedFile(files, folder, 1);
    }

    std::unique_ptr<ReadingEngine> inMemory() {
        ReadingServices services;
        services.files = &files;
        services.pictures = &pictures;
        return std::make_unique<ReadingEngine>(folder, services, story);
    }
};

TEST_F(PageStartTest, AStoryInMemoryReadsNoStoryOrSaveFileAndShowsTheTitleScreen) {
    const auto reading = inMemory();
    EXPECT_EQ(reading->story, story);
    EXPECT_EQ(reading->flags, FlagTable{});
    EXPECT_EQ(reading->cleared, 0);
    EXPECT_TRUE(reading->titlepic.shown);
    EXPECT_TRUE(reading->startlabel.shown);
    EXPECT_EQ(reading->titlepic.surface.image().pixel(10, 10), kTitleColour);
    EXPECT_EQ(reading->arrowImg[0].pixel(0, 0), kArrowColours[0]);
    EXPECT_EQ(reading->history[0], ReadingEngine::kEmptyHistory);
}

// A start at a page shows what a reader who arrives there with the same flags sees: the frame
// pixel for pixel, the lines with their closed choices, the arrows; and the backlog is empty.
TEST_F(PageStartTest, AStartAtAPageShowsWhatAReaderArrivingThereSees) {
    // Lines pressed after the start label; -1 is the forward arrow.
    const std::vector<std::vector<int>> paths = {
        {},            // page 0
        {-1},          // page 1, flag 3 at 0: line 7 closed, line 8 open
        {-1, 6},       // page 2, flag 3 at 2, flag 8 at 250
        {-1, 6, 6},    // page 1 again with flag 3 at 2: line 7 open, line 8 closed
        {-1, 6, 6, 7}, // page 0 again, through page 1's line 7
    };
    for (const std::vector<int>& path : paths) {
        open();
        start();
        for (const int move : path)
            move < 0 ? forward() : pressLine(move);
        const int page = e().currentPage;
        const FlagTable reached = e().flags;
        const Image seen = e().screen.image();
        const PageLook looked = look();

        const auto other = inMemory();
        // Somewhere else first, so that nothing of an earlier page may stay.
        other->StartAtPage(2, FlagTable{});
        other->finishTransition();
        other->StartAtPage(static_cast<PageNo>(page), reached);
        other->finishTransition();
        EXPECT_EQ(other->currentPage, page);
        EXPECT_EQ(other->flags, reached);
        EXPECT_EQ(other->screen.image(), seen) << "page " << page;
        EXPECT_EQ((PageLook{other->mes, other->yazitusi1.shown, other->yazitusi2.shown}), looked)
            << "page " << page;
        EXPECT_FALSE(other->titlepic.shown);
        EXPECT_EQ(other->m, 0);
        for (const PageNo entry : other->history)
            EXPECT_EQ(entry, ReadingEngine::kEmptyHistory);
    }
}

TEST_F(PageStartTest, ACharacterOfAnEarlierPageDoesNotStayWhenItsPictureIsMissing) {
    story.characters[1][1] = 9; // gra/ch9.bmp is not there: a fresh start shows no one
    const auto reading = inMemory();
    reading->StartAtPage(2, FlagTable{});
    reading->finishTransition();
    ASSERT_EQ(reading->screen.image().pixel(10, 10), kCharacter & kOverlayMask);
    reading->StartAtPage(1, FlagTable{});
    reading->finishTransition();
    EXPECT_EQ(reading->screen.image().pixel(10, 10), kBackground2 & kOverlayMask);
}

TEST_F(PageStartTest, ANumberThatIsNoPageChangesNothing) {
    const auto reading = inMemory();
    reading->StartAtPage(1, FlagTable{});
    reading->finishTransition();
    const Image before = reading->screen.image();
    for (const PageNo page : {PageNo(-1), PageNo(301), PageNo(302)}) {
        reading->StartAtPage(page, FlagTable{});
        EXPECT_FALSE(reading->transitionPending());
        EXPECT_EQ(reading->currentPage, 1);
        EXPECT_EQ(reading->screen.image(), before);
    }
}

} // namespace
} // namespace kest::test
