#include "platform/Cp932.h"
#include "platform/Sequencer.h"
#include "tests/player/PresentationFixture.h"

#include <QTest>

namespace kest::test {
namespace {

const QByteArray kStop = "stop midifile ";
const QByteArray kClose = "close midifile";
const QByteArray kPlay = "play midifile from 0";
const QByteArray kStatus = "status midifile mode";

class MusicTest : public PresentationTest {
protected:
    QByteArray openCommand(int n) const {
        return cp932::encode(QStringLiteral("open ") +
                             window->programPath(QStringLiteral("bgm/bgm%1.mid").arg(n)) +
                             QStringLiteral(" type sequencer alias midifile"));
    }
};

TEST_F(MusicTest, PageChangesSendTheCommandsOfTheirMusicNumbers) {
    dir.write(QStringLiteral("bgm/bgm2.mid"), QByteArray("MThd"));
    dir.write(QStringLiteral("bgm/bgm12.mid"), QByteArray("MThd"));
    const std::uint8_t music[] = {0, 2, 2, 5, 5, 2, 0, 2, 12};
    for (int page = 0; page < 9; ++page)
        story.bgm[page] = music[page];
    writeStory();
    PlayerWindow& player = open();

    struct Step {
        const char* what;
        QList<QByteArray> sent;
        int last;
    };
    const Step steps[] = {
        {"first page silent: stop and close with nothing open", {kStop, kClose}, 0},
        {"music 2 starts", {kStop, kClose, openCommand(2), kPlay}, 2},
        {"music 2 again goes on", {}, 2},
        {"music 5 has no file: 2 stops, nothing opens", {kStop, kClose}, 5},
        {"music 5 again stays silent", {}, 5},
        {"music 2 opens again", {kStop, kClose, openCommand(2), kPlay}, 2},
        {"music 0 stops", {kStop, kClose}, 2},
        {"music 2 after the silent page starts again", {kStop, kClose, openCommand(2), kPlay}, 2},
        {"two-digit numbers", {kStop, kClose, openCommand(12), kPlay}, 12},
    };
    for (int page = 0; page < 9; ++page) {
        SCOPED_TRACE(steps[page].what);
        player.GoToPage(PageNo(page));
        EXPECT_EQ(mci.take(), steps[page].sent);
        EXPECT_EQ(player.current[1], steps[page].last);
    }
}

TEST_F(MusicTest, OpenCommandCarriesTheFolderInCodePage932) {
    const QString sub = QStringLiteral("物語 集");
    dir.write(sub + QStringLiteral("/bgm/bgm3.mid"), QByteArray("MThd"));
    PlayerEnvironment env;
    env.folder = dir.file(sub);
    env.clock = &clock;
    env.mci = &mci;
    PlayerWindow player(PlayerBuild::release(), env);
    player.story.bgm[0] = 3;
    player.UpdateMusic();
    const QList<QByteArray> sent = mci.take();
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[2],
              cp932::encode(QStringLiteral("open ") + dir.file(sub) +
                            QStringLiteral("/bgm/bgm3.mid type sequencer alias midifile")));
    EXPECT_TRUE(sent[2].contains("\x95\xa8\x8c\xea \x8f\x57")) << "物語 集 in code page 932";
}

TEST_F(MusicTest, LoopRestartsOnlyAPieceThatReportsStopped) {
    struct Case {
        const char* reply;
        bool restarts;
    };
    const Case cases[] = {
        {"stopped", true},   {"STOPPED", true}, {"Stopped", true}, {"stoppedXYZ and more", true},
        {"playing", false},  {"stop", false},   {"", false},       {"not ready", false},
        {" stopped", false},
    };
    PlayerWindow& player = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        player.bgmStatus = QByteArray(16, ' ');
        mci.statusReply = c.reply;
        player.LoopMusic();
        QList<QByteArray> expected{kStatus};
        if (c.restarts)
            expected.append(kPlay);
        EXPECT_EQ(mci.replyLengths.value(0), 15) << "the query's reply length";
        EXPECT_EQ(mci.take(), expected);
        EXPECT_EQ(player.bgmStatus.size(), 16);
    }
}

TEST_F(MusicTest, TimerRunsAfterAPageChangeAndLoopsThePiece) {
    dir.write(QStringLiteral("bgm/bgm1.mid"), QByteArray("MThd"));
    story.bgm[0] = 1;
    writeStory();
    PlayerWindow& player = open();
    EXPECT_FALSE(player.bgmTimer.isActive());
    player.GoToPage(0);
    EXPECT_TRUE(player.bgmTimer.isActive());
    mci.take();
    mci.statusReply = "stopped";
    EXPECT_TRUE(QTest::qWaitFor([&] { return mci.commands.contains(kPlay); }, 2000));
    EXPECT_EQ(mci.commands.value(0), kStatus);
}

// Passes every command on to the real sequencer and keeps a copy.
class RelayMci final : public Mci {
public:
    explicit RelayMci(Mci& inner) : inner_(inner) {}
    int mciSend(const QByteArray& command, char* reply, int replyLength) override {
        commands.append(command);
        return inner_.mciSend(command, reply, replyLength);
    }
    QList<QByteArray> commands;

private:
    Mci& inner_;
};

// A standard MIDI file of one note of about 80 ms.
QByteArray shortPiece() {
    const QByteArray track = QByteArray::fromHex("00903c40" // note on
                                                 "10803c40" // 16 ticks later, note off
                                                 "00ff2f00" // end of track
    );
    // Format 0, one track, 96 ticks a quarter note.
    QByteArray file = QByteArray::fromHex("4d546864"
                                          "00000006"
                                          "0000"
                                          "0001"
                                          "0060"
                                          "4d54726b");
    const quint32 n = quint32(track.size());
    file += char(n >> 24);
    file += char(n >> 16);
    file += char(n >> 8);
    file += char(n);
    return file + track;
}

TEST_F(MusicTest, PieceLoopsOnTheRealSequencer) {
    dir.write(QStringLiteral("bgm/bgm4.mid"), shortPiece());
    story.bgm[0] = 4;
    writeStory();
    SequencerOptions options;
    options.audio = false;
    std::unique_ptr<Mci> sequencer = createSequencer(options);
    RelayMci relay(*sequencer);
    PlayerEnvironment env;
    env.folder = dir.path();
    env.clock = &clock;
    env.mci = &relay;
    PlayerWindow player(PlayerBuild::release(), env);
    player.GoToPage(0);
    ASSERT_EQ(relay.commands.count(kPlay), 1);
    // The piece ends, the mode query says so, and the timer starts it again, twice over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return relay.commands.count(kPlay) >= 3; }, 5000));
    EXPECT_GT(relay.commands.count(kStatus), 2);
    player.bgmTimer.stop();
}

} // namespace
} // namespace kest::test
