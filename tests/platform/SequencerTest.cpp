/*
 * Drives the sequencer made by createSequencer, with the audio device off, through MCI-style
 * command strings encoded in code page 932. It checks return codes and the replies to status
 * queries. The fixture holds a TempDir for music files and the Mci; tests call makeSequencer
 * first, then open a file under the alias midifile before play, stop, status, setaudio or close.
 * waitUntilStopped polls the mode query, so playback must reach its end on its own clock. The
 * MidiRender tests call renderMidiOffline directly and check the length and loudness of its
 * samples.
 */
#include "platform/Sequencer.h"

#include "core/reading/MciCommand.h"
#include "platform/Cp932.h"
#include "platform/MidiRender.h"
#include "tests/support/TempDir.h"
#include "tools/assets/DemoMusic.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace {

using kest::test::TempDir;

// RendersAShortPieceToItsLastTick expects audible output with this soundfont, so those checks need
// it installed at this path.
const QString kSoundfont = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");

// A sequencer without the audio device, and the mode query as the player sends it.
class SequencerTest : public ::testing::Test {
protected:
    // Replaces any earlier sequencer in mci; with options.audio false, no sound device is used.
    void makeSequencer(const QString& soundfont = kSoundfont) {
        kest::SequencerOptions options;
        options.audio = false;
        options.soundfont = soundfont;
        mci = kest::createSequencer(options);
    }

    int send(const QString& command) {
        // The command is encoded in code page 932 before mciSend sees it, so non-Latin paths
        // arrive in that code page; no reply buffer is given.
        return mci->mciSend(kest::cp932::encode(command).toStdString(), nullptr, 0);
    }

    // The reply to "status midifile mode", or "error" when the query fails.
    QByteArray mode(const char* alias = "midifile") {
        // Blank-filled and offered as 15 bytes; the reply is read up to the terminating zero that
        // mciSend writes into it.
        char buffer[16];
        std::memset(buffer, ' ', sizeof buffer);
        const QByteArray command = QByteArray("status ") + alias + " mode";
        if (mci->mciSend(command.toStdString(), buffer, 15) != 0)
            return "error";
        return QByteArray(buffer);
    }

    // Polls the mode query, as the player's music timer does, until it says stopped.
    bool waitUntilStopped(std::chrono::seconds limit = std::chrono::seconds(20)) {
        // The deadline is on the steady clock. A mode that stays "error" never counts as stopped,
        // so it runs to the full limit and returns false.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (mode() == "stopped")
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    QString openCommand(const QString& path) {
        // The path goes in unquoted, so the folder with blanks in
        // PlaysAPieceToItsEndAndFromTheStartAgain requires paths with blanks to be accepted.
        return QStringLiteral("open ") + path + QStringLiteral(" type sequencer alias midifile");
    }

    TempDir dir;
    std::unique_ptr<kest::Mci> mci;
};

TEST_F(SequencerTest, FailsWithoutEffectWhenNothingIsOpen) {
    makeSequencer();
    // Every command, the unknown one included, must fail and write no byte of the buffer, not even
    // a zero; the 'X' fill shows any write.
    for (const char* command : {"play midifile from 0", "stop midifile ", "close midifile",
                                "status midifile mode", "pause midifile", "nonsense"}) {
        char buffer[16];
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_NE(mci->mciSend(command, buffer, 15), 0) << command;
        EXPECT_EQ(QByteArray(buffer, 16), QByteArray(16, 'X')) << command;
    }
}

TEST_F(SequencerTest, RefusesFilesThatAreNoMusic) {
    makeSequencer();
    dir.write(QStringLiteral("text.mid"), QByteArrayLiteral("MThd, or so it says\r\n"));
    dir.write(QStringLiteral("empty.mid"), {});
    // The real piece less its last three bytes must be refused too.
    QByteArray cut = kest::assets::shortTestMusic();
    cut.chop(3);
    dir.write(QStringLiteral("cut.mid"), cut);
    for (const char* name : {"absent.mid", "text.mid", "empty.mid", "cut.mid"}) {
        // After each refused open the alias stays unbound, so the status query fails.
        EXPECT_NE(send(openCommand(dir.file(QString::fromLatin1(name)))), 0) << name;
        EXPECT_EQ(mode(), "error") << name;
    }
}

TEST_F(SequencerTest, PlaysAPieceToItsEndAndFromTheStartAgain) {
    makeSequencer();
    // A folder name with blanks and Japanese, "ソ" and "表" with 0x5C as their second byte: the
    // command carries it in code page 932.
    const QString path = dir.file(QStringLiteral("ソ表 の 森/bgm1.mid"));
    dir.write(QStringLiteral("ソ表 の 森/bgm1.mid"), kest::assets::shortTestMusic());

    // Open alone leaves the piece stopped; a second open under the same alias is refused.
    ASSERT_EQ(send(openCommand(path)), 0);
    EXPECT_EQ(mode(), "stopped"); // open, not yet played
    EXPECT_NE(send(openCommand(path)), 0) << "the alias is taken";

    ASSERT_EQ(send(QStringLiteral("play midifile from 0")), 0);
    EXPECT_EQ(mode(), "playing");
    EXPECT_EQ(mode("MidiFile"), "playing"); // aliases ignore case
    // The short piece ends on its own and the mode turns to stopped.
    EXPECT_TRUE(waitUntilStopped());

    // The music timer's restart.
    ASSERT_EQ(send(QStringLiteral("play midifile from 0")), 0);
    EXPECT_EQ(mode(), "playing");
    EXPECT_TRUE(waitUntilStopped());

    ASSERT_EQ(send(QStringLiteral("play midifile from 0")), 0);
    // Stop, then close. After close the alias is unknown, so status and play fail until the file
    // is opened again.
    EXPECT_EQ(send(QStringLiteral("stop midifile ")), 0);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(send(QStringLiteral("close midifile")), 0);
    EXPECT_EQ(mode(), "error");
    EXPECT_NE(send(QStringLiteral("play midifile from 0")), 0);

    // The alias is free again.
    EXPECT_EQ(send(openCommand(path)), 0);
}

TEST_F(SequencerTest, VolumeIsTheSynthesisersGainForEveryPieceAfter) {
    makeSequencer();
    // Before any open the alias is unknown, and the command fails with kMciUnknownAlias.
    EXPECT_EQ(send(QStringLiteral("setaudio midifile volume to 500")), kest::kMciUnknownAlias);
    dir.write(QStringLiteral("bgm1.mid"), kest::assets::shortTestMusic());
    ASSERT_EQ(send(openCommand(dir.file(QStringLiteral("bgm1.mid")))), 0);
    auto volume = [this] {
        char buffer[16] = {};
        return mci->mciSend("status midifile volume", buffer, 15) == 0 ? QByteArray(buffer)
                                                                       : QByteArray("error");
    };
    // A fresh sequencer reports 1000. 250 is taken, while 2000 is refused with kMciUnknownCommand
    // and leaves 250 in place.
    EXPECT_EQ(volume(), "1000");
    EXPECT_EQ(send(QStringLiteral("setaudio midifile volume to 250")), 0);
    EXPECT_EQ(volume(), "250");
    EXPECT_EQ(send(QStringLiteral("setaudio midifile volume to 2000")), kest::kMciUnknownCommand);
    EXPECT_EQ(volume(), "250");
    ASSERT_EQ(send(QStringLiteral("play midifile from 0")), 0);
    EXPECT_EQ(mode(), "playing");

    // Closing makes the query fail, yet the next open reports 250 again: the volume stays with the
    // sequencer across pieces, and 0 is accepted.
    ASSERT_EQ(send(QStringLiteral("close midifile")), 0);
    EXPECT_EQ(volume(), "error");
    ASSERT_EQ(send(openCommand(dir.file(QStringLiteral("bgm1.mid")))), 0);
    EXPECT_EQ(volume(), "250") << "the next piece plays as loud";
    EXPECT_EQ(send(QStringLiteral("setaudio midifile volume to 0")), 0);
    EXPECT_EQ(volume(), "0");
}

TEST_F(SequencerTest, KeepsTimeWithoutASoundfont) {
    // The soundfont path does not exist; the piece must still play and stop on time.
    makeSequencer(dir.file(QStringLiteral("absent.sf2")));
    dir.write(QStringLiteral("bgm1.mid"), kest::assets::shortTestMusic());
    ASSERT_EQ(send(openCommand(dir.file(QStringLiteral("bgm1.mid")))), 0);
    ASSERT_EQ(send(QStringLiteral("play midifile from 0")), 0);
    EXPECT_EQ(mode(), "playing");
    EXPECT_TRUE(waitUntilStopped());
}

TEST_F(SequencerTest, AcceptsStrayBytesAfterTheLastChunk) {
    makeSequencer();
    // Three zero bytes after the last chunk: open must succeed, and the offline render still lasts
    // about 0.4 seconds.
    dir.write(QStringLiteral("bgm1.mid"), kest::assets::shortTestMusic() + QByteArray(3, '\0'));
    EXPECT_EQ(send(openCommand(dir.file(QStringLiteral("bgm1.mid")))), 0);
    const std::vector<float> sound =
        kest::renderMidiOffline(dir.file(QStringLiteral("bgm1.mid")), kSoundfont, 22050);
    // size / 2 counts stereo frames, and / 22050 turns them into seconds, within 0.05 s.
    EXPECT_NEAR(double(sound.size()) / 2 / 22050, 0.4, 0.05);
}

TEST_F(SequencerTest, DamagedMusicEndsAsStoppedWithoutCrashing) {
    makeSequencer();
    // Right chunk structure, nonsense events; and one without any events at all.
    QByteArray garbage = QByteArray::fromHex("4d546864000000060001000101e0") +
                         QByteArray::fromHex("4d54726b00000010") +
                         QByteArray::fromHex("ff7f93ff00c0ffffff0f91f0f7ff51ff");
    QByteArray silent = QByteArray::fromHex("4d546864000000060000000101e0"
                                            "4d54726b0000000400ff2f00");
    dir.write(QStringLiteral("garbage.mid"), garbage);
    dir.write(QStringLiteral("silent.mid"), silent);
    for (const char* name : {"garbage.mid", "silent.mid"}) {
        SCOPED_TRACE(name);
        // Refusing a file is allowed. A file that opens must reach stopped within the wait and
        // close without error.
        if (send(openCommand(dir.file(QString::fromLatin1(name)))) == 0) {
            send(QStringLiteral("play midifile from 0"));
            EXPECT_TRUE(waitUntilStopped());
            EXPECT_EQ(send(QStringLiteral("close midifile")), 0);
        }
    }
}

TEST_F(SequencerTest, ClosesCleanlyWhilePlaying) {
    dir.write(QStringLiteral("bgm2.mid"), kest::assets::demoMusic(2));
    // Three sequencers in turn. Only round 1 closes the piece before destruction, so rounds 0 and
    // 2 destroy the sequencer while it plays.
    for (int round = 0; round < 3; ++round) {
        makeSequencer();
        ASSERT_EQ(send(openCommand(dir.file(QStringLiteral("bgm2.mid")))), 0);
        ASSERT_EQ(send(QStringLiteral("play midifile from 0")), 0);
        // Gives playback 50 ms to start before the close or the destruction.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (round == 1) {
            EXPECT_EQ(send(QStringLiteral("close midifile")), 0);
        }
        mci.reset(); // the clock thread is joined here
    }
}

TEST(MidiRender, RendersAShortPieceToItsLastTick) {
    TempDir dir;
    dir.write(QStringLiteral("short.mid"), kest::assets::shortTestMusic());
    const std::vector<float> sound =
        kest::renderMidiOffline(dir.file(QStringLiteral("short.mid")), kSoundfont, 22050);
    // 0.4 seconds of stereo, to the block.
    EXPECT_NEAR(double(sound.size()) / 2 / 22050, 0.4, 0.05);
    // The mean square of the samples must exceed 1e-6, so the render is not silence.
    double energy = 0;
    for (float s : sound)
        energy += double(s) * s;
    EXPECT_GT(energy / double(sound.size()), 1e-6);

    // Without the soundfont the same length comes back, but every sample stays below 1e-4: time is
    // kept without sound.
    const std::vector<float> quiet = kest::renderMidiOffline(
        dir.file(QStringLiteral("short.mid")), dir.file(QStringLiteral("absent.sf2")), 22050);
    EXPECT_EQ(quiet.size(), sound.size());
    EXPECT_TRUE(
        std::all_of(quiet.begin(), quiet.end(), [](float s) { return std::fabs(s) < 1e-4f; }));

    // A missing music file gives no samples at all.
    EXPECT_TRUE(
        kest::renderMidiOffline(dir.file(QStringLiteral("absent.mid")), kSoundfont, 22050).empty());
}

TEST(MidiRender, SurvivesDamagedFiles) {
    // Every truncation and a byte flipped at every place: the renderer returns each time.
    TempDir dir;
    const QByteArray good = kest::assets::shortTestMusic();
    const QString path = dir.file(QStringLiteral("bad.mid"));
    for (int i = 0; i < good.size(); ++i) {
        QByteArray flipped = good;
        // At each position i, two files are rendered with no soundfont: the file cut to i bytes
        // (empty at i = 0), and the whole file with byte i XORed by 0x5A.
        flipped[i] = char(flipped[i] ^ 0x5A);
        for (const QByteArray& bytes : {good.left(i), flipped}) {
            dir.write(QStringLiteral("bad.mid"), bytes);
            const std::vector<float> sound = kest::renderMidiOffline(path, {}, 8000);
            // 2 * 8000 * 600 + 2 * 512 = 9,601,024 samples, that is 600 seconds of stereo at 8000
            // Hz plus 512 more frames; the render must stay within it.
            EXPECT_LE(sound.size(), size_t(2 * 8000 * 600 + 2 * 512)) << i;
        }
    }
}

} // namespace
