// The reader's own files beside the slots (the pages seen, the settings) byte for byte, missing
// and damaged; the keys that change the settings; the volume; the slots' details.
#include "tests/core/reading/EngineFixture.h"

#include <string>

namespace kest::test {
namespace {

// Builds Bytes from small ints. Each is narrowed to char so that values such as 0x81 and 255 fit.
Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// Lays out a seen-pages file: "SEEN", version byte 1, then zeros up to kSeenPagesFileSize. The
// page bits start at byte 5, and the listed offsets are then set to their values.
Bytes seenBytes(std::initializer_list<std::pair<int, int>> setBytes) {
    Bytes out = "SEEN" + bytes({1});
    out.resize(kSeenPagesFileSize, '\0');
    for (const auto& [at, value] : setBytes)
        out[static_cast<std::size_t>(at)] = static_cast<char>(value);
    return out;
}

TEST(SeenPagesFile, WorkedExampleByteForByte) {
    SeenPages seen;
    for (int p : {0, 7, 8, 300})
        seen.set(p);
    // Page p sets bit p % 8 of byte 5 + p / 8. Pages 0 and 7 give 0x81 in byte 5, page 8 gives
    // 0x01 in byte 6, and page 300 (37 * 8 + 4) gives 0x10 in byte 42.
    const Bytes expected = seenBytes({{5, 0x81}, {6, 0x01}, {42, 0x10}});
    EXPECT_EQ(encodeSeenPages(seen), expected);
    EXPECT_EQ(decodeSeenPages(expected), seen);

    // Set with no arguments marks every page. Together with the empty set, this checks both
    // extremes round-trip.
    SeenPages all;
    all.set();
    EXPECT_EQ(decodeSeenPages(encodeSeenPages(all)), all);
    EXPECT_EQ(decodeSeenPages(encodeSeenPages(SeenPages())), SeenPages());
}

TEST(SeenPagesFile, DamagedBytesAreNothingSeen) {
    const Bytes good = seenBytes({{5, 0xFF}});
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", Bytes()},
        {"cut short", good.substr(0, good.size() - 1)},
        {"a byte too many", good + bytes({0})},
        {"another header", "SEEM" + good.substr(4)},
        {"another version", "SEEN" + bytes({2}) + good.substr(5)},
        {"a page past the last", seenBytes({{5, 0xFF}, {42, 0x20}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each damaged form fails to decode. Reading it from a folder then gives an empty
        // SeenPages rather than an error, which is also what a missing file gives.
        EXPECT_FALSE(decodeSeenPages(c.bytes));
        MemoryFiles files;
        files.put(seenPagesFilePath(u"/g"), c.bytes);
        EXPECT_EQ(readSeenPagesFile(files, u"/g"), SeenPages());
    }
    MemoryFiles none;
    EXPECT_EQ(readSeenPagesFile(none, u"/g"), SeenPages());
    EXPECT_EQ(seenPagesFilePath(u"/g"), u"/g/save/seen.DAT");
}

TEST(SettingsFile, WorkedExampleByteForByte) {
    ReaderSettings settings;
    settings.scale = 2;
    settings.fullScreen = true;
    settings.volume = 7;
    // The layout is "CONF", version 1, then one byte each for scale, full screen, volume and
    // muted. The defaults encode as scale 1, windowed, volume 10 and unmuted.
    const Bytes expected = "CONF" + bytes({1, 2, 1, 7, 0});
    EXPECT_EQ(encodeSettings(settings), expected);
    EXPECT_EQ(decodeSettings(expected), settings);
    EXPECT_EQ(encodeSettings(ReaderSettings()), "CONF" + bytes({1, 1, 0, 10, 0}));
    EXPECT_EQ(settingsFilePath(u"/g"), u"/g/save/settings.DAT");
}

TEST(SettingsFile, DamagedBytesGiveTheDefaults) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Scale 0 and 4, full-screen byte 2, volume 11 and muted 255 are all rejected. A file must
    // also be exactly nine bytes long with this header and version.
    const Case cases[] = {
        {"empty", Bytes()},
        {"cut short", "CONF" + bytes({1, 2, 0, 5})},
        {"a byte too many", "CONF" + bytes({1, 2, 0, 5, 0, 0})},
        {"another header", "CONV" + bytes({1, 2, 0, 5, 0})},
        {"another version", "CONF" + bytes({2, 2, 0, 5, 0})},
        {"scale 0", "CONF" + bytes({1, 0, 0, 5, 0})},
        {"scale 4", "CONF" + bytes({1, 4, 0, 5, 0})},
        {"full screen 2", "CONF" + bytes({1, 2, 2, 5, 0})},
        {"volume 11", "CONF" + bytes({1, 2, 0, 11, 0})},
        {"muted 255", "CONF" + bytes({1, 2, 0, 5, 255})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeSettings(c.bytes));
        MemoryFiles files;
        files.put(settingsFilePath(u"/g"), c.bytes);
        EXPECT_EQ(readSettingsFile(files, u"/g"), ReaderSettings());
    }
    // The sequencer volume is the setting times 100, so 7 becomes 700 and 10 becomes 1000. Muting
    // gives 0 whatever the volume is.
    EXPECT_EQ(sequencerVolume({1, false, 7, false}), 700);
    EXPECT_EQ(sequencerVolume({1, false, 10, false}), 1000);
    EXPECT_EQ(sequencerVolume({1, false, 7, true}), 0);
}

using ComfortFilesTest = EngineTest;

TEST_F(ComfortFilesTest, StartUpTakesTheFilesOrItsDefaults) {
    ReaderSettings kept;
    kept.scale = 3;
    kept.volume = 4;
    SeenPages seen;
    seen.set(2);
    struct Case {
        const char* name;
        Bytes settings, seen;
        ReaderSettings expectedSettings;
        SeenPages expectedSeen;
    };
    const Case cases[] = {
        {"kept", encodeSettings(kept), encodeSeenPages(seen), kept, seen},
        {"damaged", "CONF", "SEEN", ReaderSettings(), SeenPages()},
        {"missing", Bytes(), Bytes(), ReaderSettings(), SeenPages()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are erased each round so that a file written for an earlier case cannot leak
        // into the next. The "missing" case then writes nothing.
        files.files.erase(file(u"save/settings.DAT"));
        files.files.erase(file(u"save/seen.DAT"));
        if (!c.settings.empty()) {
            writeFile(u"save/settings.DAT", c.settings);
            writeFile(u"save/seen.DAT", c.seen);
        }
        // open() builds a fresh engine, which reads both files at start-up. Damaged or absent
        // files still leave the title and start label shown.
        open();
        EXPECT_EQ(e().settings, c.expectedSettings);
        EXPECT_EQ(e().seen, c.expectedSeen);
        EXPECT_TRUE(e().titlepic.shown);
        EXPECT_TRUE(e().startlabel.shown);
    }
}

TEST_F(ComfortFilesTest, WindowKeysChangeTheSettingsAndKeepThem) {
    open();
    // This reads back what is on disk at the moment of the call. It is therefore compared after
    // each key, to prove that every change is written immediately.
    auto kept = [this] { return decodeSettings(*readFile(u"save/settings.DAT")); };
    EXPECT_EQ(readFile(u"save/settings.DAT"), nullptr) << "nothing written until asked";
    key(Key::Digit2, {true, false, false});
    EXPECT_EQ(e().settings.scale, 2);
    EXPECT_EQ(kept(), e().settings);
    key(Key::F11);
    EXPECT_TRUE(e().settings.fullScreen);
    EXPECT_EQ(kept(), e().settings);
    // Enter with this modifier combination toggles full screen off, just as F11 does.
    key(Key::Enter, {false, true, false});
    EXPECT_FALSE(e().settings.fullScreen);
    key(Key::F11);
    key(Key::Digit3, {true, false, false});
    EXPECT_FALSE(e().settings.fullScreen) << "a window size leaves full screen";
    EXPECT_EQ(e().settings.scale, 3);
    EXPECT_EQ(kept(), e().settings);
    EXPECT_TRUE(e().titlepic.shown) << "and the reading is where it was";
    EXPECT_TRUE(e().startlabel.shown);

    // Full screen left by the window's own means: kept as left, and F11 asks for it again.
    key(Key::F11);
    // The window leaving full screen on its own clears the setting and writes it. The next F11
    // then starts from windowed and turns full screen back on.
    event([](ReadingEngine& r) { r.FullScreenLeft(); });
    EXPECT_FALSE(e().settings.fullScreen);
    EXPECT_EQ(kept(), e().settings);
    key(Key::F11);
    EXPECT_TRUE(e().settings.fullScreen);
    key(Key::F11);
    // The write counter is captured here. A FullScreenLeft while already windowed must leave it
    // unchanged.
    const int writes = files.writes;
    event([](ReadingEngine& r) { r.FullScreenLeft(); });
    EXPECT_EQ(files.writes, writes) << "nothing to leave, nothing written";

    // A file that cannot be written still leaves the setting for this run.
    files.failWrites = true;
    key(Key::Digit1, {true, false, false});
    EXPECT_EQ(e().settings.scale, 1);
    EXPECT_EQ(kept()->scale, 3);
}

TEST_F(ComfortFilesTest, VolumeKeysStepMuteAndReachTheSequencer) {
    open();
    reach(0);
    // This drops the commands sent while opening and starting, so that each step sees only its own
    // command.
    mci.take();
    EXPECT_EQ(e().volumeIndicator(), u"");
    EXPECT_FALSE(e().volumeIndicatorDue());
    struct Step {
        Key key;
        const char* command;
        std::u16string_view shown;
    };
    // Trace from the default volume 10: Plus at the top still sends 1000, Minus steps to 9 and
    // then 8, and M mutes by sending 0. M again restores the kept 8. Plus while muted both unmutes
    // and raises the volume to 9.
    const Step steps[] = {
        {Key::Plus, "setaudio midifile volume to 1000", u"音量 10/10"},
        {Key::Minus, "setaudio midifile volume to 900", u"音量 9/10"},
        {Key::Minus, "setaudio midifile volume to 800", u"音量 8/10"},
        {Key::M, "setaudio midifile volume to 0", u"ミュート"},
        {Key::M, "setaudio midifile volume to 800", u"音量 8/10"},
        {Key::M, "setaudio midifile volume to 0", u"ミュート"},
        {Key::Plus, "setaudio midifile volume to 900", u"音量 9/10"},
    };
    std::uint64_t serial = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        key(step.key);
        EXPECT_EQ(mci.take(), std::vector<Bytes>{step.command});
        EXPECT_EQ(e().volumeIndicator(), step.shown);
        ASSERT_TRUE(e().volumeIndicatorDue());
        EXPECT_EQ(e().volumeIndicatorDue()->delay, 1000);
        // The serial changes on every press, even when the text repeats, so each press is a new
        // request to show the indicator.
        EXPECT_NE(e().volumeIndicatorDue()->serial, serial) << "each press shows it afresh";
        serial = e().volumeIndicatorDue()->serial;
        EXPECT_EQ(decodeSettings(*readFile(u"save/settings.DAT")), e().settings);
    }
    // Hiding clears both the text and the due request.
    event([](ReadingEngine& r) { r.HideVolumeIndicator(); });
    EXPECT_EQ(e().volumeIndicator(), u"");
    EXPECT_FALSE(e().volumeIndicatorDue());

    // Twelve presses starting from 9 reach 0 and then stay there; the last command sent is 0.
    for (int i = 0; i < 12; ++i)
        key(Key::Minus);
    EXPECT_EQ(e().settings.volume, 0);
    EXPECT_EQ(mci.take().back(), "setaudio midifile volume to 0");
    EXPECT_EQ(e().currentPage, 0) << "the reading is untouched";
}

TEST_F(ComfortFilesTest, ANewPiecePlaysAtTheReadersVolumeOnceChanged) {
    writeFile(u"bgm/bgm2.mid", "MThd");
    writeFile(u"bgm/bgm3.mid", "MThd");
    story.bgm[0] = 2;
    story.bgm[1] = 3;
    story.bgm[2] = 2;
    open();
    start();
    const std::vector<Bytes> asBefore = {"stop midifile ", "close midifile",
                                         "open /game/bgm/bgm3.mid type sequencer alias midifile",
                                         "play midifile from 0"};
    mci.take();
    forward();
    // Until the reader changes the volume, no setaudio command is sent, only stop, close, open and
    // play.
    EXPECT_EQ(mci.take(), asBefore) << "the reader never changed the volume";

    // One Minus takes the volume from 10 to 9. From then on, each new piece is opened, given
    // setaudio 900, and only then played.
    key(Key::Minus);
    mci.take();
    pressLine(6);
    EXPECT_EQ(mci.take(),
              (std::vector<Bytes>{"stop midifile ", "close midifile",
                                  "open /game/bgm/bgm2.mid type sequencer alias midifile",
                                  "setaudio midifile volume to 900", "play midifile from 0"}));

    // Kept for the next run, and given to its first piece.
    open();
    start();
    const std::vector<Bytes> sent = mci.take();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[3], "setaudio midifile volume to 900");
}

TEST_F(ComfortFilesTest, SlotDetailsGiveTheSavedPagesCommentAndTime) {
    SlotData page301;
    page301.currentPage = 301;
    // Slot 5 holds a save whose page is stored as 301. Slot 6 holds 55 zero bytes.
    writeFile(u"save/flag5.DAT", encodeSlot(page301));
    writeFile(u"save/flag6.DAT", Bytes(55, '\0'));
    open();
    reach(2);
    menuItem(1);
    pressLine(3);
    const auto details = e().slotDetails(3);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->page, 2);
    EXPECT_EQ(details->comment, u"注釈2");
    ASSERT_TRUE(details->saved);
    // The saved time is the modification stamp of the slot's file.
    EXPECT_EQ(*details->saved, files.stamp(file(u"save/flag3.DAT"))->modified);

    // The page stored as 301 is reported as page 0 with page 0's comment.
    const auto zero = e().slotDetails(5);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->page, 0);
    EXPECT_EQ(zero->comment, u"注釈0");
    EXPECT_FALSE(e().slotDetails(6)) << "too short to load";
    EXPECT_FALSE(e().slotDetails(7)) << "never saved";
    EXPECT_EQ(lineTexts()[3], pageText(2)[3]) << "no caption changes";
}

TEST_F(ComfortFilesTest, SlotsStandBehindTheListsLinesOnly) {
    open();
    reach(0);
    for (int line = 0; line < kLinesPerPage; ++line)
        EXPECT_EQ(e().slotAtLine(line), 0) << "reading";
    rightPressWindow();
    EXPECT_EQ(e().slotAtLine(1), 0) << "the menu's セーブ";
    for (int item : {1, 2}) {
        pressLine(item);
        EXPECT_EQ(e().slotAtLine(0), 0);
        for (int line = 1; line <= 8; ++line)
            EXPECT_EQ(e().slotAtLine(line), line);
        rightPressWindow();
        rightPressWindow();
    }
}

} // namespace
} // namespace kest::test
