#include "core/reading/FlagRules.h"
#include "core/text/TextUtil.h"
#include "platform/Clock.h"
#include "platform/FileProbe.h"
#include "platform/QtText.h"
#include "platform/StoryFolder.h"
#include "player/PlayerWindow.h"
#include "player/PressLabel.h"
#include "player/SurfaceBox.h"
#include "tests/support/TempDir.h"
#include "tools/assets/AssetFolder.h"
#include "tools/kestconv/StoryJson.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kest::test {
namespace {

Story demoStory() {
    Story story;
    const FileResult read = storyjson::readJsonFile(QStringLiteral(KEST_DEMO_STORY), story);
    EXPECT_TRUE(read) << toUtf8(read.error);
    return story;
}

// Pages the reader can reach from "始める": the forward arrow on pages without choices, every
// choice target otherwise (conditions ignored, so this over-approximates).
std::set<int> pagesLinkedFromStart(const Story& story) {
    std::set<int> seen;
    std::vector<int> todo{0};
    while (!todo.empty()) {
        const int p = todo.back();
        todo.pop_back();
        if (!seen.insert(p).second)
            continue;
        bool anyChoice = false;
        for (int k = 0; k < kChoices; ++k) {
            const int target = story.branches[p][k];
            if (target == 0)
                continue;
            anyChoice = true;
            if (target == kBranchPageZero)
                todo.push_back(0);
            else if (target != kBranchEnding)
                todo.push_back(target);
        }
        if (!anyChoice && p < kPages - 1)
            todo.push_back(p + 1);
    }
    return seen;
}

class SilentMci final : public Mci {
public:
    int mciSend(const Bytes&, char*, int) override { return 0; }
};

// The demo story laid out as the game target does: pictures and music from the asset writer,
// the protected and the plain pair from the JSON source.
class DemoFolder : public ::testing::Test {
protected:
    void SetUp() override {
        story = demoStory();
        const auto assets = assets::writeDemoAssets(dir.path());
        ASSERT_TRUE(assets.ok) << assets.error.toStdString();
        for (bool protectedPair : {false, true}) {
            const FileResult written = storyjson::writeFolder(story, dir.path(), protectedPair);
            ASSERT_TRUE(written) << toUtf8(written.error);
        }
    }

    void open(std::uint8_t cleared) {
        dir.write(QStringLiteral("save/flag0.DAT"), QByteArray(1, char(cleared)));
        PlayerEnvironment env;
        env.folder = dir.path();
        env.clock = &clock;
        env.mci = &mci;
        env.endProgram = [this] { ++ended; };
        window = std::make_unique<PlayerWindow>(PlayerBuild::release(), std::move(env));
        window->show();
    }

    TempDir dir;
    Story story;
    RecordingClock clock;
    SilentMci mci;
    int ended = 0;
    std::unique_ptr<PlayerWindow> window;
};

TEST_F(DemoFolder, PlayerStartUpReadsTheProtectedPairOfTheDemoStory) {
    open(0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ことりの森"));
    EXPECT_EQ(window->engine().story.title, story.title);
    EXPECT_EQ(window->engine().story.branches, story.branches);
    EXPECT_EQ(window->engine().story.rules, story.rules);
    EXPECT_EQ(window->engine().story.characters, story.characters);
    EXPECT_EQ(window->engine().story.background, story.background);
    EXPECT_EQ(window->engine().story.bgm, story.bgm);
    EXPECT_EQ(window->engine().story.comments, story.comments);
    // The protected text pads every line to 40 characters; the words are the story's own.
    for (int p = 0; p < kPages; ++p)
        for (int i = 0; i < kLinesPerPage; ++i)
            ASSERT_EQ(toQString(window->engine().story.lines[p][i]).trimmed(),
                      toQString(story.lines[p][i]).trimmed())
                << "page " << p << " line " << i;
}

TEST_F(DemoFolder, EveryPageTheReaderCanReachHasItsPicturesAndMusic) {
    const std::set<int> pages = pagesLinkedFromStart(story);
    EXPECT_GE(pages.size(), 20u);
    for (int p : pages) {
        SCOPED_TRACE("page " + std::to_string(p));
        EXPECT_FALSE(story.comments[p].empty());
        const int bg = story.background[p];
        const QString bgFile = bg == 0    ? QStringLiteral("gra/title.bmp")
                               : bg == 31 ? QStringLiteral("gra/end.bmp")
                                          : QStringLiteral("gra/bg%1.bmp").arg(bg);
        EXPECT_TRUE(FileExists(dir.file(bgFile))) << bgFile.toStdString();
        for (int slot = 0; slot < 3; ++slot) {
            const int n = story.characters[p][slot];
            if (n == 0)
                continue;
            EXPECT_TRUE(FileExists(dir.file(QStringLiteral("gra/ch%1.bmp").arg(n)))) << n;
            EXPECT_TRUE(FileExists(dir.file(QStringLiteral("gra/ch%1s.bmp").arg(n)))) << n;
        }
        if (story.bgm[p] != 0) {
            EXPECT_TRUE(FileExists(dir.file(QStringLiteral("bgm/bgm%1.mid").arg(story.bgm[p]))));
        }
    }
}

// What the demo story promises to show off, read from its tables.
TEST(DemoStory, UsesEveryCapabilityOfTheKit) {
    const Story story = demoStory();
    const std::set<int> pages = pagesLinkedFromStart(story);
    bool bg0 = false, bg31 = false, music0 = false, threeCharacters = false, atLeast = false,
         atMost = false, raise = false, lower = false, direct = false, toPageZero = false,
         clearedOnly = false;
    std::set<int> musics;
    int endings = 0;
    for (int p : pages) {
        bg0 |= story.background[p] == 0;
        bg31 |= story.background[p] == 31;
        music0 |= story.bgm[p] == 0;
        musics.insert(story.bgm[p]);
        threeCharacters |=
            story.characters[p][0] && story.characters[p][1] && story.characters[p][2];
        for (int k = 0; k < kChoices; ++k) {
            if (story.branches[p][k] == 0)
                continue;
            const ChoiceRule r = story.rule(p, k);
            atLeast |= r.minFlag != 0;
            atMost |= r.maxFlag != 0;
            clearedOnly |= r.minFlag == kClearedFlag && r.minValue == 1;
            raise |= (r.addFlag1 && r.addDelta1 > kDeltaZero) ||
                     (r.addFlag2 && r.addDelta2 > kDeltaZero);
            lower |= (r.addFlag1 && r.addDelta1 < kDeltaZero) ||
                     (r.addFlag2 && r.addDelta2 < kDeltaZero);
            direct |= !r.conditioned() && r.minValue != 0;
            toPageZero |= story.branches[p][k] == kBranchPageZero;
            endings += story.branches[p][k] == kBranchEnding;
        }
    }
    EXPECT_TRUE(bg0 && bg31 && music0 && threeCharacters);
    EXPECT_GE(musics.size(), 4u);
    EXPECT_TRUE(atLeast && atMost && raise && lower && direct && toPageZero && clearedOnly);
    EXPECT_GE(endings, 2);
}

// A walk through the player with real presses: 'a' is the forward arrow, '0'..'2' the choice on
// line 6..8. Each route ends on the ending picture, reached from the page given.
struct Route {
    const char* name;
    std::uint8_t cleared;
    const char* steps;
    int lastPage;
    std::array<std::uint8_t, 4> flags; // flags 1..3 and 11 at the end
};

class DemoWalk : public DemoFolder, public ::testing::WithParamInterface<Route> {
protected:
    void step(char s) {
        if (s == 'a') {
            ASSERT_FALSE(window->yazitusi1->isHidden())
                << "no forward arrow on page " << window->engine().currentPage;
            QTest::mousePress(window->yazitusi1, Qt::LeftButton, {}, QPoint(4, 4));
            QTest::mouseRelease(window->yazitusi1, Qt::LeftButton, {}, QPoint(4, 4));
            return;
        }
        const int line = kFirstChoiceLine + (s - '0');
        ASSERT_FALSE(window->mes[line]->text().isEmpty())
            << "choice " << s << " is not offered on page " << window->engine().currentPage;
        QTest::mousePress(window->mes[line], Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseRelease(window->mes[line], Qt::LeftButton, {}, QPoint(4, 4));
    }
};

TEST_P(DemoWalk, ReachesItsEnding) {
    const Route& route = GetParam();
    open(route.cleared);
    QTest::mouseClick(window->startlabel, Qt::LeftButton);
    for (const char* s = route.steps; *s; ++s) {
        ASSERT_TRUE(window->titlepic->isHidden()) << "the ending came early, before step " << *s;
        step(*s);
        if (HasFatalFailure())
            return;
    }
    EXPECT_FALSE(window->titlepic->isHidden()) << "no ending after the last step";
    EXPECT_EQ(window->engine().currentPage, route.lastPage);
    EXPECT_EQ(window->engine().flags[1], route.flags[0]);
    EXPECT_EQ(window->engine().flags[2], route.flags[1]);
    EXPECT_EQ(window->engine().flags[3], route.flags[2]);
    EXPECT_EQ(window->engine().flags[11], route.flags[3]);

    // A click on the ending picture records the finished story and ends the program.
    QTest::mouseClick(window->titlepic, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(dir.read(QStringLiteral("save/flag0.DAT")), QByteArray(1, '\x01'));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, DemoWalk,
    ::testing::Values(
        // Helps Sora, hears his secret (flag 3 set directly), stays under the stars.
        Route{"StarPromise", 0, "aaa00a0a0a0aa2", 13, {25, 50, 1, 0}},
        // Helps Sora but keeps out of his secret: the bond stays under 40 and only goodbye is open.
        Route{"SummerMemory", 0, "aaa00a0a1a1a2", 15, {25, 35, 0, 0}},
        // After finishing once, the third choice under the stars opens.
        Route{"ReturningSummer", 1, "aaa00a0a0a2a2", 17, {25, 50, 1, 1}},
        // Timid at the forest edge and refusing Sora: only the way home is open (bond clamps at 0).
        Route{"QuietWayHome", 0, "aaa01a11a2", 20, {5, 0, 0, 0}},
        // Staying home: courage drops by 20 and clamps at 0.
        Route{"DayAtHome", 0, "aaa1a2", 22, {0, 0, 0, 0}},
        // "もう一度" goes back to page 0 (301) before the story is read on.
        Route{"StartOverFirst", 0, "aaa2aaa1a2", 22, {0, 0, 0, 0}},
        // Brave at the edge: after refusing, "待って" opens and leads back to the search.
        Route{"ChangeOfHeart", 0, "aaa00a10a1a1a2", 15, {20, 25, 0, 0}}),
    [](const auto& route) { return std::string(route.param.name); });

} // namespace
} // namespace kest::test
