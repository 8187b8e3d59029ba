#include "platform/Sequencer.h"
#include "tests/player/PlayerFixture.h"

#include <QTest>

namespace kest::test {
namespace {

const QByteArray kPlay = "play midifile from 0";
const QByteArray kStatus = "status midifile mode";

// The music loop's timer on the window; the commands themselves are the engine's.
using MusicTest = PlayerTest;

TEST_F(MusicTest, TimerRunsAfterAPageChangeAndLoopsThePiece) {
    dir.write(QStringLiteral("bgm/bgm1.mid"), QByteArray("MThd"));
    story.bgm[0] = 1;
    PlayerWindow& player = open();
    EXPECT_FALSE(player.bgmTimer.isActive());
    player.run([](ReadingEngine& e) { e.GoToPage(0); });
    EXPECT_TRUE(player.bgmTimer.isActive());
    mci.commands.clear();
    mci.statusReply = "stopped";
    EXPECT_TRUE(QTest::qWaitFor([&] { return mci.commands.contains(kPlay); }, 2000));
    EXPECT_EQ(mci.commands.value(0), kStatus);
}

// Passes every command on to the real sequencer and keeps a copy.
class RelayMci final : public Mci {
public:
    explicit RelayMci(Mci& inner) : inner_(inner) {}
    int mciSend(const Bytes& command, char* reply, int replyLength) override {
        commands.append(toQByteArray(command));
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
    player.run([](ReadingEngine& e) { e.GoToPage(0); });
    ASSERT_EQ(relay.commands.count(kPlay), 1);
    // The piece ends, the mode query says so, and the timer starts it again, twice over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return relay.commands.count(kPlay) >= 3; }, 5000));
    EXPECT_GT(relay.commands.count(kStatus), 2);
    player.bgmTimer.stop();
}

} // namespace
} // namespace kest::test
