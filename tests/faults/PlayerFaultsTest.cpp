// The player with a disk that fails its saves and with damaged pictures and music: it stays
// silent, shows what it can, keeps its music loop running and never blocks (these tests ending is
// the proof of the last).
#include "platform/Sequencer.h"
#include "tests/faults/SmallDisk.h"
#include "tests/player/PlayerFixture.h"

#include <QApplication>
#include <QBuffer>

namespace kest::test {
namespace {

// Top-level windows shown besides the player: a message box would be one.
int otherWindowsShown(const QWidget* player) {
    int n = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != player && w->isVisible())
            ++n;
    return n;
}

class PlayerDiskFaults : public PlayerTest {};

TEST_F(PlayerDiskFaults, ASaveOnAFullDiskKeepsTheSlotAndThePlayerGoing) {
    SmallDisk disk(dir.file(QStringLiteral("save")), 256 * 1024);
    open();
    reach(1);
    menuItem(1);
    pressLine(2);
    rightPressWindow();
    const QByteArray saved = dir.read(QStringLiteral("save/flag2.DAT"));
    ASSERT_EQ(saved.size(), 56);

    disk.fill();
    pressLine(6); // on to page 2, then save into the same slot
    menuItem(1);
    pressLine(2);
    EXPECT_EQ(dir.read(QStringLiteral("save/flag2.DAT")), saved);
    EXPECT_EQ(e().m, 4);
    EXPECT_EQ(otherWindowsShown(window.get()), 0);
    rightPressWindow();
    EXPECT_EQ(e().m, 0);
    EXPECT_EQ(texts().mid(0, 6), pageText(2).mid(0, 6));

    // The slot saved before the fault still loads.
    menuItem(2);
    pressLine(2);
    EXPECT_EQ(e().currentPage, 1);
}

TEST_F(PlayerDiskFaults, FinishingOnAReadOnlyDiskEndsTheProgramAndKeepsTheClearedFile) {
    SmallDisk disk(dir.file(QStringLiteral("save")), 64 * 1024);
    dir.write(QStringLiteral("save/flag0.DAT"), QByteArray(1, '\0'));
    if (!disk.makeReadOnly())
        GTEST_SKIP() << disk.why();
    open();
    reach(1);
    pressLine(8); // flag 3 <= 1: the ending
    QTest::mouseClick(w().titlepic, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(dir.read(QStringLiteral("save/flag0.DAT")), QByteArray(1, '\0'));
    EXPECT_EQ(otherWindowsShown(window.get()), 0);
}

QByteArray bmpBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

// A type 0 standard MIDI file of one track with the given events, closed by end of track.
QByteArray midiFile(const QByteArray& events) {
    const QByteArray track = events + QByteArray("\x00\xFF\x2F\x00", 4);
    QByteArray file("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk", 18);
    const auto n = quint32(track.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        file += char((n >> shift) & 0xFF);
    return file + track;
}

// Sends every command on to the real sequencer and counts the restarts.
class CountingMci final : public Mci {
public:
    explicit CountingMci(Mci& real) : real_(real) {}
    int mciSend(const Bytes& command, char* reply, int replyLength) override {
        if (command.rfind("play", 0) == 0)
            ++plays;
        return real_.mciSend(command, reply, replyLength);
    }
    int plays = 0;

private:
    Mci& real_;
};

class DamagedAssets : public PlayerTest {
protected:
    // Page p (1..6) shows background p, characters p in slot 0 and music p.
    void SetUp() override {
        PlayerTest::SetUp();
        for (int p = 1; p <= 6; ++p) {
            story.background[p] = static_cast<std::uint8_t>(p);
            story.characters[p] = {static_cast<std::uint8_t>(p), 0, 0};
            story.bgm[p] = static_cast<std::uint8_t>(p);
        }
    }
    void go(PageNo page) {
        w().run([page](ReadingEngine& r) { r.GoToPage(page); });
    }
};

TEST_F(DamagedAssets, PicturesTheLoaderRefusesKeepWhatWasShown) {
    const QByteArray whole = bmpBytes(solid(QSize(640, 480), 0xFF204060));
    dir.write(QStringLiteral("gra/bg1.bmp"), whole);
    dir.write(QStringLiteral("gra/bg2.bmp"), whole.left(whole.size() / 2)); // truncated
    QByteArray corrupt = whole;
    for (qsizetype i = 14; i < 54; ++i)
        corrupt[i] = char(0xFF ^ i); // the information header scrambled
    dir.write(QStringLiteral("gra/bg3.bmp"), corrupt);
    dir.write(QStringLiteral("gra/ch1.bmp"), bmpBytes(solid(QSize(40, 50), 0xFF800000)));
    dir.write(QStringLiteral("gra/ch1s.bmp"), bmpBytes(solid(QSize(40, 50), 0xFF000000)));
    dir.write(QStringLiteral("gra/ch2.bmp"), QByteArray("BM"));
    dir.write(QStringLiteral("gra/ch2s.bmp"), whole.left(60));
    open();
    start();
    go(1);
    ASSERT_EQ(e().bgImg.pixel(0, 0), 0xFF204060u);
    for (PageNo page : {2, 3}) {
        go(page);
        EXPECT_EQ(e().currentPage, page);
        EXPECT_EQ(e().bgImg.width(), 640) << page;
        EXPECT_EQ(e().bgImg.height(), 480) << page;
        EXPECT_EQ(e().bgImg.pixel(0, 0), 0xFF204060u) << page;
        EXPECT_EQ(e().chrImg[0].width(), 40) << page;
        EXPECT_EQ(e().chrsImg[0].height(), 50) << page;
        EXPECT_EQ(texts(), pageText(page));
    }
}

TEST_F(DamagedAssets, PicturesOfTheWrongSizeShowWhatFits) {
    // Smaller: the picture at the top left. Larger: its top left 640 x 480, the rest cut off.
    dir.write(QStringLiteral("gra/bg1.bmp"), bmpBytes(solid(QSize(200, 100), 0xFF0000A0)));
    QImage large = solid(QSize(800, 600), 0xFF00A000);
    for (int y = 0; y < 600; ++y)
        for (int x = 640; x < 800; ++x)
            large.setPixel(x, y, 0xFFA00000);
    dir.write(QStringLiteral("gra/bg2.bmp"), bmpBytes(large));
    open();
    start();
    go(1);
    EXPECT_EQ(e().screen.image().width(), 640);
    // Seen through the overlay mask, which darkens the whole frame.
    EXPECT_EQ(e().screen.image().pixel(0, 0), 0xFF0000A0u & kOverlayMask);
    EXPECT_EQ(e().screen.image().pixel(199, 0), 0xFF0000A0u & kOverlayMask);
    go(2);
    EXPECT_EQ(e().screen.image().width(), 640);
    EXPECT_EQ(e().screen.image().pixel(0, 0), 0xFF00A000u & kOverlayMask);
    EXPECT_EQ(e().screen.image().pixel(639, 479), 0xFF00A000u & kOverlayMask);
    EXPECT_EQ(texts(), pageText(2));
}

TEST_F(DamagedAssets, TheTitlePictureUnreadableGivesABlackTitleScreen) {
    dir.write(QStringLiteral("gra/title.bmp"), QByteArray("BM\x10\x00", 4));
    open();
    EXPECT_FALSE(w().titlepic->isHidden());
    start();
    forward();
    EXPECT_EQ(e().currentPage, 1);
}

// The real sequencer without its soundfont keeps time silently; damaged pieces fail to open and
// leave the page silent, a piece without notes ends at once and is started again at every tick.
TEST_F(DamagedAssets, DamagedMusicAndAMissingSoundfontKeepTheLoopRunning) {
    const QByteArray notes = midiFile(QByteArray("\x00\x90\x3C\x40\x30\x80\x3C\x00", 8));
    dir.write(QStringLiteral("bgm/bgm1.mid"), notes);
    dir.write(QStringLiteral("bgm/bgm2.mid"), notes.left(notes.size() - 6)); // truncated
    QByteArray corrupt = notes;
    corrupt.replace(14, 4, "XXXX"); // no track chunk
    dir.write(QStringLiteral("bgm/bgm3.mid"), corrupt);
    dir.write(QStringLiteral("bgm/bgm4.mid"), midiFile({})); // no notes at all
    dir.write(QStringLiteral("bgm/bgm5.mid"), QByteArray(300, '\x90'));
    // bgm6.mid is missing.
    SequencerOptions options;
    options.soundfont = dir.file(QStringLiteral("missing.sf2"));
    options.audio = false;
    std::unique_ptr<Mci> sequencer = createSequencer(options);
    CountingMci counting(*sequencer);
    writeStory();
    PlayerEnvironment env;
    env.folder = dir.path();
    env.clock = &clock;
    env.mci = &counting;
    window = std::make_unique<PlayerWindow>(PlayerBuild::release(), std::move(env));
    window->show();
    start();
    for (PageNo page : {1, 2, 3, 4, 5, 6, 4}) {
        go(page);
        for (int tick = 0; tick < 20; ++tick)
            w().run([](ReadingEngine& r) { r.LoopMusic(); });
        EXPECT_EQ(texts().mid(0, 6), pageText(page).mid(0, 6));
        EXPECT_EQ(e().current[1], page);
    }
    // On the note-less page the timer itself keeps restarting the piece.
    const int before = counting.plays;
    EXPECT_TRUE(QTest::qWaitFor([&] { return counting.plays >= before + 3; }, 5000));
    EXPECT_TRUE(w().bgmTimer.isActive());
    // A whole piece loops too.
    go(1);
    const int onFirst = counting.plays;
    EXPECT_TRUE(QTest::qWaitFor([&] { return counting.plays >= onFirst + 2; }, 5000));
    w().bgmTimer.stop();
}

} // namespace
} // namespace kest::test
