// The player through ten thousand page changes with menus, saves, loads and music restarts:
// nothing leaks (the leak check runs at exit in the sanitizer build) and memory stays flat.
#include "tests/player/PlayerFixture.h"
#include "tests/soak/Resident.h"

KEST_SMALL_QUARANTINE

namespace kest::test {
namespace {

// Takes every command and always says the piece has stopped, so that each tick restarts it;
// keeps nothing, unlike the recording sequencers of other tests.
class RestartingMci final : public Mci {
public:
    int mciSend(const Bytes& command, char* reply, int replyLength) override {
        if (command.rfind("play", 0) == 0)
            ++plays;
        if (reply && replyLength > 7)
            std::memcpy(reply, "stopped", 8);
        return 0;
    }
    long plays = 0;
};

class PlayerSoak : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        for (int n = 1; n <= 6; ++n) {
            writePicture(QStringLiteral("gra/bg%1.bmp").arg(n),
                         solid(QSize(640, 480), 0xFF101010u * n));
            writePicture(QStringLiteral("gra/ch%1.bmp").arg(n),
                         solid(QSize(120, 300), 0xFF200000u * n));
            writePicture(QStringLiteral("gra/ch%1s.bmp").arg(n),
                         solid(QSize(120, 300), 0xFF000000u));
            dir.write(QStringLiteral("bgm/bgm%1.mid").arg(n), QByteArray("MThd"));
        }
        for (int p = 0; p < kPages; ++p) {
            story.background[p] =
                static_cast<std::uint8_t>(p / 3 % 6 + 1);    // a wipe every third page
            story.bgm[p] = static_cast<std::uint8_t>(p % 7); // 0 stops the music
            story.characters[p] = {static_cast<std::uint8_t>(p % 6 + 1), 0,
                                   static_cast<std::uint8_t>((p + 3) % 7)};
        }
        writeStory();
        PlayerEnvironment env;
        env.folder = dir.path();
        env.clock = &clock;
        env.mci = &music;
        env.endProgram = [this] { ++ended; };
        window = std::make_unique<PlayerWindow>(PlayerBuild::debug(), std::move(env));
        window->show();
    }
    RestartingMci music;
};

TEST_F(PlayerSoak, TenThousandPageChangesKeepMemoryFlat) {
    constexpr int kChanges = 10000;
    start();
    qint64 settled = 0;
    for (int i = 1; i <= kChanges; ++i) {
        const int page = e().currentPage;
        if (page >= 3 && page < 299)
            forward(); // a real press on the arrow
        else
            w().run([i](ReadingEngine& r) { r.GoToPage(static_cast<PageNo>(3 + i % 250)); });
        w().run([](ReadingEngine& r) { r.LoopMusic(); });
        w().ShowFlags();
        if (i % 10 == 0) { // the menu opened and closed again
            rightPressWindow();
            ASSERT_EQ(e().m, 1);
            rightPressWindow();
            ASSERT_EQ(e().m, 0);
        }
        if (i % 100 == 0) { // a save, then a load of another slot
            const int slot = i / 100 % 8 + 1;
            menuItem(1);
            pressLine(slot);
            rightPressWindow();
            menuItem(2);
            pressLine((slot + 3) % 8 + 1);
            if (e().m != 0)
                rightPressWindow(); // that slot was never saved: back to reading
            ASSERT_EQ(e().m, 0);
        }
        clock.pauses.clear();
        if (i == 1000) {
            clock.pauses.shrink_to_fit();
            settled = residentBytes();
        }
    }
    const qint64 last = residentBytes();
    ASSERT_GT(settled, 0);
    EXPECT_LT(last - settled, kFlatMemoryBound)
        << "after 1,000: " << settled << " bytes, after " << kChanges << ": " << last;
    EXPECT_GE(music.plays, kChanges);
    EXPECT_EQ(ended, 0);
    std::cout << "resident after 1,000 changes " << settled / 1024 << " KiB, after " << kChanges
              << " " << last / 1024 << " KiB\n";
}

} // namespace
} // namespace kest::test
