/*
 * Checks the MCI command strings the reading engine sends for background music, as captured by the
 * fixture's mci fake, whose take() hands over the commands sent since the last call. A page change
 * stops and closes the alias midifile, then opens and plays bgmN.mid when the page's music number
 * has a file. LoopMusic asks for the status and plays again when the reply reads as stopped. The
 * reply lands in the engine's 16-byte bgmStatus buffer, which the last tests inspect byte by byte.
 */
#include "tests/core/reading/EngineFixture.h"

namespace kest::test {
namespace {

const Bytes kStop = "stop midifile ";
const Bytes kClose = "close midifile";
const Bytes kPlay = "play midifile from 0";
const Bytes kStatus = "status midifile mode";

class MusicTest : public BareFolderTest {
protected:
    // The folder is ASCII here, so the command's bytes are its characters.
    Bytes openCommand(int n) const {
        // number(n) gives the decimal digits, so music 12 names bgm12.mid.
        return "open /game/bgm/bgm" + toUtf8(number(n)) + ".mid type sequencer alias midifile";
    }
};

TEST_F(MusicTest, PageChangesSendTheCommandsOfTheirMusicNumbers) {
    writeFile(u"bgm/bgm2.mid", "MThd");
    writeFile(u"bgm/bgm12.mid", "MThd");
    // Music 5 has no file and 0 means silence; page 8 uses 12 to check two-digit names.
    const std::uint8_t music[] = {0, 2, 2, 5, 5, 2, 0, 2, 12};
    for (int page = 0; page < 9; ++page)
        story.bgm[page] = music[page];
    open();

    struct Step {
        const char* what;
        std::vector<Bytes> sent;
        // last is the value expected in current[1]. It follows each non-zero number, even 5 whose
        // file is missing, and keeps 2 across the silent page.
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
        goTo(PageNo(page));
        // Commands are compared in order and byte for byte, so the trailing space of the stop
        // command counts too.
        EXPECT_EQ(mci.take(), steps[page].sent);
        EXPECT_EQ(e().current[1], steps[page].last);
    }
}

TEST_F(MusicTest, OpenCommandCarriesTheFolderInCodePage932) {
    folder = u"/物語 集";
    writeFile(u"bgm/bgm3.mid", "MThd");
    story.bgm[0] = 3;
    open();
    start();
    const std::vector<Bytes> sent = mci.take();
    // The four commands are stop, close, open and play, so the open command is the third.
    ASSERT_EQ(sent.size(), 4u);
    // 物語 集 in code page 932.
    EXPECT_EQ(sent[2],
              "open /\x95\xa8\x8c\xea \x8f\x57/bgm/bgm3.mid type sequencer alias midifile");
}

TEST_F(MusicTest, LoopRestartsOnlyAPieceThatReportsStopped) {
    struct Case {
        const char* reply;
        bool restarts;
    };
    // Only replies that begin with "stopped", in any case, restart the piece; a leading space or
    // the shorter "stop" does not.
    const Case cases[] = {
        {"stopped", true},   {"STOPPED", true}, {"Stopped", true}, {"stoppedXYZ and more", true},
        {"playing", false},  {"stop", false},   {"", false},       {"not ready", false},
        {" stopped", false},
    };
    openAsItIs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // A fresh buffer of 16 spaces for each case keeps an earlier reply from leaking into the
        // next.
        e().bgmStatus = Bytes(16, ' ');
        mci.statusReply = c.reply;
        event([](ReadingEngine& r) { r.LoopMusic(); });
        std::vector<Bytes> expected{kStatus};
        if (c.restarts)
            expected.push_back(kPlay);
        ASSERT_FALSE(mci.replyLengths.empty());
        // The engine passes 15 as the reply length, one less than the buffer, so its last byte is
        // never written.
        EXPECT_EQ(mci.replyLengths[0], 15) << "the query's reply length";
        EXPECT_EQ(mci.take(), expected);
        EXPECT_EQ(e().bgmStatus.size(), 16u);
    }
}

// The query writes at most 14 characters and a NUL into the 16-character buffer, which is never
// cleared: what an earlier, longer reply left after the NUL stays there.
TEST_F(MusicTest, StatusBufferKeepsSixteenCharactersAndIsNotCleared) {
    openAsItIs();
    e().bgmStatus.clear(); // a buffer cut short is filled out again
    mci.statusReply = "stoppedXYZ and more";
    event([](ReadingEngine& r) { r.LoopMusic(); });
    // The 19-character reply is cut to its first 14 characters plus a NUL, and the 16th byte is a
    // space.
    EXPECT_EQ(e().bgmStatus, Bytes("stoppedXYZ and\0 ", 16));

    mci.take();
    mci.statusReply = "stop";
    event([](ReadingEngine& r) { r.LoopMusic(); });
    // "stop" and its NUL overwrite only the first five bytes; the rest remains from the reply
    // before.
    EXPECT_EQ(e().bgmStatus, Bytes("stop\0edXYZ and\0 ", 16));
    EXPECT_EQ(mci.take(), std::vector<Bytes>{kStatus}) << "STOP\\0ED is no STOPPED";
}

TEST_F(MusicTest, TimerRunsAfterAPageChangeAndItsTickLoopsThePiece) {
    writeFile(u"bgm/bgm1.mid", "MThd");
    story.bgm[0] = 1;
    open();
    // No timer runs before the first page; the page start turns it on.
    EXPECT_FALSE(e().bgmTimer);
    start();
    EXPECT_TRUE(e().bgmTimer);
    mci.take();
    mci.statusReply = "stopped";
    event([](ReadingEngine& r) { r.LoopMusic(); });
    EXPECT_EQ(mci.take(), (std::vector<Bytes>{kStatus, kPlay}));
}

} // namespace
} // namespace kest::test
