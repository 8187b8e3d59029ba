// The reading as the browser runs it: the page's folder in memory, pictures the page decoded, the
// page's music and what the page reads back, without a browser.
#include "core/reading/MciCommand.h"
#include "core/story/SlotFiles.h"
#include "core/story/StoryFiles.h"
#include "core/text/TextUtil.h"
#include "tests/support/TestPictures.h"
#include "web/core/WebKeys.h"
#include "web/core/WebReader.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace kest;
using kest::web::WebReader;

// The page's music player: what the sequencer asked of it, and whether a piece still plays.
class RecordingMusic final : public web::MusicOutput {
public:
    // Records the handle and the piece's size in bytes, so the 26-byte piece from smf(), opened
    // first, shows as "open 1 26".
    void open(int handle, std::string_view smf) override {
        calls.push_back("open " + std::to_string(handle) + " " + std::to_string(smf.size()));
    }
    void play(int handle) override { calls.push_back("play " + std::to_string(handle)); }
    void stop(int handle) override { calls.push_back("stop " + std::to_string(handle)); }
    void close(int handle) override { calls.push_back("close " + std::to_string(handle)); }
    // Ignores the handle and answers stillPlaying, which a test sets to false to let the sequencer
    // see the piece as ended.
    bool playing(int) override { return stillPlaying; }
    void setVolume(int v) override {
        calls.push_back("volume " + std::to_string(v));
        level = v;
    }
    // Reads back level, which setVolume stores and a test may also set directly to see what the
    // status command reports.
    int volume() override { return level; }
    std::vector<std::string> calls;
    bool stillPlaying = true;
    int level = 1000;
};

// The RGBA bytes a browser hands over for a picture.
std::string rgbaOf(const Image& picture) {
    // Passing the picture's own height converts all of its rows into the bytes a browser would
    // hand over.
    std::vector<std::uint8_t> bytes;
    web::toRgba(picture, picture.height(), bytes);
    return std::string(bytes.begin(), bytes.end());
}

// The lengths are given explicitly because the literals hold zero bytes that would end a plain C
// string early; the two chunks make 14 + 12 = 26 bytes, the size the player records on open.
Bytes smf() {
    return Bytes("MThd\0\0\0\6\0\0\0\1\0\x60", 14) + Bytes("MTrk\0\0\0\4\0\xFF\x2F\0", 12);
}

// A story of two pages with pictures and music, in the page's folder, its pictures decoded as
// the page decodes them.
class WebReaderTest : public ::testing::Test {
protected:
    // Page 0 reads はじまり; page 1 reads つぎ and asks for background 1 and music 2, which the folder
    // holds as gra/bg1.bmp and bgm/bgm2.mid.
    WebReaderTest() {
        Story story = Story::empty();
        story.title = u"森";
        story.lines[0][0] = u"はじまり";
        story.lines[1][0] = u"つぎ";
        story.background[1] = 1;
        story.bgm[1] = 2;
        reader.files.put(u"date/GAME.DAT2", plainTablesBytes(story));
        reader.files.put(u"date/SINARIO.DAT2", plainTextBytes(story));
        reader.files.put(u"gra/title.bmp", test::bmpOf(title));
        reader.files.put(u"gra/bg1.bmp", test::bmpOf(background));
        reader.files.put(u"bgm/bgm2.mid", smf());
        // Every write the reader makes to its folder lands here, in order, with its path, bytes
        // and time, so tests can check what would leave the page and when.
        reader.files.persist = [this](const Path& path, std::string_view bytes,
                                      web::WebFiles::Time written) {
            persisted.emplace_back(path, Bytes(bytes));
            persistedAt.push_back(written);
        };
        // The lambda reads clock at each call, so every stamp the files take equals the fixture's
        // clock, which no test here advances.
        reader.files.now = [this] { return clock; };
    }

    // Only pictures the reader still wants are handed over, as the page would decode them, so a
    // second call adds nothing.
    void decodeAll() {
        for (const auto& [path, picture] :
             {std::pair<Path, Image>{u"gra/title.bmp", title}, {u"gra/bg1.bmp", background}})
            if (reader.pictureWanted(path))
                reader.addDecoded(path, picture.width(), picture.height(), rgbaOf(picture));
    }

    // Two different solid colours, so a test can tell the title from the background by comparing
    // whole images.
    Image title = test::solid(640, 480, 0xFF203040);
    Image background = test::solid(640, 480, 0xFF804020);
    RecordingMusic music;
    WebReader reader{music};
    std::vector<std::pair<Path, Bytes>> persisted;
    std::vector<web::WebFiles::Time> persistedAt;
    web::WebFiles::Time clock = 1'700'000'000'000;
};

TEST_F(WebReaderTest, ShowsThePicturesThePageDecodedAndThePageItLeadsTo) {
    decodeAll();
    reader.start();
    ReadingEngine& e = reader.engine();
    EXPECT_EQ(e.titlepic.surface.image(), title);

    // The click only starts a transition; frames run until it ends, so the page change is complete
    // before the arrow press and the checks.
    e.StartLabelClick();
    while (e.transitionPending())
        e.nextFrame();
    e.ForwardArrowRelease();
    while (e.transitionPending())
        e.nextFrame();
    EXPECT_EQ(e.currentPage, 1);
    EXPECT_EQ(e.mes[0].text, u"つぎ");
    EXPECT_EQ(e.bgImg, background);
    // The frame the page draws is the window's rows of the engine's screen, pixel for pixel.
    std::vector<std::uint8_t> expected;
    // Asking for 456 rows gives 640 × 456 × 4 = 1,167,360 bytes, the size checked below.
    web::toRgba(e.screen.image(), 456, expected);
    EXPECT_EQ(reader.frame(), expected);
    EXPECT_EQ(reader.frame().size(), std::size_t(640) * 456 * 4);
}

TEST_F(WebReaderTest, WantsOnlyWholePicturesNotYetDecoded) {
    const Bytes whole = test::bmpOf(test::solid(4, 4, 0xFF112233));
    // One byte short of the whole file, so it must not be asked for.
    reader.files.put(u"gra/cut.bmp", whole.substr(0, whole.size() - 1));
    reader.files.put(u"gra/copy.bmp", test::bmpOf(title)); // the title's bytes under another name
    reader.files.put(u"gra/text.bmp", "not a picture");
    // Before any decoding both names are wanted, although they hold identical bytes.
    EXPECT_TRUE(reader.pictureWanted(u"gra/title.bmp"));
    EXPECT_TRUE(reader.pictureWanted(u"gra/copy.bmp"));
    // Only the title and bg1 are handed over; gra/copy.bmp stops being wanted anyway, because its
    // bytes match the title's.
    decodeAll();
    const struct {
        const char16_t* path;
        bool wanted;
    } cases[] = {{u"gra/title.bmp", false},
                 {u"gra/copy.bmp", false},
                 {u"gra/cut.bmp", false},
                 {u"gra/text.bmp", false},
                 {u"gra/none.bmp", false}};
    for (const auto& c : cases)
        EXPECT_EQ(reader.pictureWanted(c.path), c.wanted) << toUtf8(c.path);
    // Decoded once, the same bytes answer under both names.
    EXPECT_EQ(reader.pictures.decode(*reader.files.get(u"gra/copy.bmp")), title);
}

TEST_F(WebReaderTest, APictureTheBrowserCouldNotReadIsNoPicture) {
    // A width and height of 0 with no bytes is how a failed decode arrives; it still counts as
    // answered, so the picture is not asked for again.
    reader.addDecoded(u"gra/title.bmp", 0, 0, {});
    EXPECT_FALSE(reader.pictureWanted(u"gra/title.bmp"));
    reader.start();
    // As on the desktop: an unreadable title picture gives a black title screen.
    EXPECT_EQ(reader.engine().titlepic.surface.image(), test::solid(640, 480, kBlack));
}

TEST(DecodedPictures, TakesTheBrowsersPixelsAsOpaqueRgb) {
    // Two pixels; their alpha bytes, 0x00 and 0x80, are dropped and both pixels come out fully
    // opaque.
    const std::string rgba("\x10\x20\x30\x00\xFF\xFE\xFD\x80", 8);
    const Image picture = web::fromRgba(2, 1, rgba);
    ASSERT_EQ(picture.width(), 2);
    EXPECT_EQ(picture.pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(picture.pixel(1, 0), 0xFFFFFEFDu);
    // Two by two pixels need 16 bytes and only 8 are given.
    EXPECT_TRUE(web::fromRgba(2, 2, rgba).isNull()); // fewer bytes than pixels
    // A zero width gives a null image even with bytes to spare.
    EXPECT_TRUE(web::fromRgba(0, 1, rgba).isNull());
}

TEST_F(WebReaderTest, KeepsEveryWriteOfTheReaderAndListsTheReadersFiles) {
    decodeAll();
    reader.start();
    ReadingEngine& e = reader.engine();
    e.StartLabelClick();
    // finishTransition completes the transition at once, in place of the frame loop of the first
    // test.
    e.finishTransition();
    e.ToggleMenu(MouseButton::Right);
    e.LinePress(1, MouseButton::Left); // セーブ
    e.LinePress(3, MouseButton::Left); // slot 3
    // The pages seen as they are read, then the slot.
    ASSERT_EQ(persisted.size(), 2u);
    // Reading the first page writes seen.DAT before the save writes the slot, so the slot is the
    // second of exactly two writes.
    EXPECT_EQ(persisted[0].first, u"save/seen.DAT");
    EXPECT_EQ(persisted[1].first, u"save/flag3.DAT");
    // What left the page matches what the folder keeps, and it is a whole slot file of
    // kSlotFileSize bytes.
    EXPECT_EQ(persisted[1].second, *reader.files.get(u"save/flag3.DAT"));
    EXPECT_EQ(persisted[1].second.size(), kSlotFileSize);

    const struct {
        const char16_t* path;
        bool readers;
    } cases[] = {
        {u"save/flag0.DAT", true},    {u"save/flag8.DAT", true},         {u"save/flag9.DAT", false},
        {u"save/flag10.DAT", false},  {u"date/GAME.DAT", false},         {u"save/flag1.dat", false},
        {u"flag1.DAT", false},        {u"save/../date/GAME.DAT", false}, {u"save/seen.DAT", true},
        {u"save/settings.DAT", true}, {u"save/seen.dat", false},         {u"seen.DAT", false}};
    // Only paths under save/ with the exact names and case listed count: flag0 and flag8 do, flag9
    // and flag10 do not, and a lower-case .dat, a missing folder or a .. step all fail.
    for (const auto& c : cases)
        EXPECT_EQ(web::isReaderFile(c.path), c.readers) << toUtf8(c.path);
}

TEST_F(WebReaderTest, PlaysTheMusicOfAPageAndLoopsItAsTheDesktopSequencerDoes) {
    decodeAll();
    reader.start();
    ReadingEngine& e = reader.engine();
    e.StartLabelClick();
    e.finishTransition();
    e.ForwardArrowRelease(); // page 1: music 2
    e.finishTransition();
    // The first piece opened gets handle 1 and all 26 bytes and plays at once; no volume call
    // appears, unlike the test that stores settings first.
    EXPECT_EQ(music.calls, (std::vector<std::string>{"open 1 26", "play 1"}));
    music.calls.clear();
    // Does nothing while the player says the piece still plays.
    e.LoopMusic();
    EXPECT_TRUE(music.calls.empty()); // still playing
    music.stillPlaying = false;
    // Once the piece has ended it is played again on the same handle, without being reopened.
    e.LoopMusic();
    EXPECT_EQ(music.calls, (std::vector<std::string>{"play 1"}));
}

TEST(WebMci, AnswersCommandsAsTheDesktopSequencerDoes) {
    MemoryFileSystem files;
    files.put(u"bgm/bgm1.mid", smf());
    files.put(u"bgm/text.mid", "MThd, or so it says");
    RecordingMusic music;
    web::WebMci mci(files, music);
    // These commands need no reply, so no buffer and a length of 0 are passed.
    auto send = [&](const char* command) { return mci.mciSend(command, nullptr, 0); };
    const struct {
        const char* command;
        int result;
    } cases[] = {
        {"play midifile from 0", kMciUnknownAlias},
        {"setaudio midifile volume to 500", kMciUnknownAlias},
        {"open bgm/none.mid type sequencer alias midifile", kMciCannotOpen},
        {"open bgm/text.mid type sequencer alias midifile", kMciCannotOpen},
        {"open bgm/bgm1.mid type sequencer alias midifile", kMciOk},
        {"open bgm/bgm1.mid type sequencer alias MIDIFILE", kMciAliasInUse},
        {"play MidiFile from 0", kMciOk},
        {"setaudio midifile volume to 700", kMciOk},
        {"setaudio midifile volume to 1001", kMciUnknownCommand},
        {"pause midifile", kMciUnknownCommand},
        {"stop midifile ", kMciOk},
        {"close midifile", kMciOk},
        {"stop midifile ", kMciUnknownAlias},
    };
    // Cases run in order and share state: play and setaudio fail before any open, text.mid is
    // refused although it starts with the same four letters as smf(), alias names match regardless
    // of case, a volume of 1001 is refused while 700 passes, and stop after close no longer finds
    // the alias.
    for (const auto& c : cases)
        EXPECT_EQ(send(c.command), c.result) << c.command;
    // Only accepted commands reach the player; a refused one leaves no call behind.
    EXPECT_EQ(music.calls,
              (std::vector<std::string>{"open 1 26", "play 1", "volume 700", "stop 1", "close 1"}));

    ASSERT_EQ(send("open bgm/bgm1.mid type sequencer alias midifile"), kMciOk);
    // Fifteen X's and a terminator; with a length of 15, the string checks below pass only if the
    // reply writes its own terminator over the X's.
    char reply[16] = "XXXXXXXXXXXXXXX";
    for (const bool playing : {true, false}) {
        music.stillPlaying = playing;
        // The mode follows stillPlaying at each call: "playing" while it is true, "stopped" once
        // it is false.
        ASSERT_EQ(mci.mciSend("status midifile mode", reply, 15), kMciOk);
        EXPECT_STREQ(reply, playing ? "playing" : "stopped");
    }
    // The volume as the music reads it back, which a piece opened later keeps.
    music.level = 300;
    // The reply is 300, read from the player, not the 700 this sequencer set earlier.
    ASSERT_EQ(mci.mciSend("status midifile volume", reply, 15), kMciOk);
    EXPECT_STREQ(reply, "300");
}

TEST_F(WebReaderTest, ReadsTheMusicsVolumeFromTheSettingsWhenAPieceOpens) {
    ReaderSettings settings;
    settings.volume = 4;
    reader.files.put(u"save/settings.DAT", encodeSettings(settings));
    decodeAll();
    reader.start();
    ReadingEngine& e = reader.engine();
    e.StartLabelClick();
    e.finishTransition();
    e.ForwardArrowRelease(); // page 1: music 2
    e.finishTransition();
    // The stored volume 4 reaches the player as 400, set after the piece opens and before it
    // plays.
    EXPECT_EQ(music.calls, (std::vector<std::string>{"open 1 26", "volume 400", "play 1"}));
}

// The names web/src/keys.ts gives the browser's keys: each names one key of the engine, and
// together they name every key the engine knows.
TEST(WebKeys, ThePagesNamesReachEveryKeyOfTheEngine) {
    const char* const names[] = {"Enter",  "Space",  "Escape", "Backspace", "Tab",      "Up",
                                 "Down",   "Left",   "Right",  "PageUp",    "PageDown", "Digit0",
                                 "Digit1", "Digit2", "Digit3", "Digit4",    "Digit5",   "Digit6",
                                 "Digit7", "Digit8", "Digit9", "A",         "H",        "L",
                                 "M",      "Plus",   "Minus",  "F1",        "F11",      "Control"};
    std::set<Key> named;
    for (const char* name : names) {
        const Key key = web::keyNamed(name);
        EXPECT_NE(key, Key::Other) << name;
        // insert answers false for a key already in the set, which catches two names that map to
        // one key.
        EXPECT_TRUE(named.insert(key).second) << name << " names a key named already";
    }
    // With 30 distinct names, the numeric value of Key::Control must also be 30.
    EXPECT_EQ(named.size(), static_cast<std::size_t>(Key::Control)) << "a key without a name";
    // Names match exactly: a different case, a bare prefix, an out-of-range number, an unlisted
    // key and the enum's own Other all give Key::Other.
    for (const char* other : {"Other", "", "enter", "Digit", "Digit10", "F12", "Shift", "a"})
        EXPECT_EQ(web::keyNamed(other), Key::Other) << other;
}

TEST_F(WebReaderTest, AHeldKeyActsAgainOnlyWhereTheDesktopsKeyRepeats) {
    decodeAll();
    reader.start();
    ReadingEngine& e = reader.engine();
    // The third argument marks a repeat from a held key; this first F1 opens the help.
    reader.keyPress(Key::F1, {}, false);
    reader.keyPress(Key::F1, {}, true);
    EXPECT_TRUE(e.helpShown) << "F1 held keeps the help it opened";
    reader.keyPress(Key::F1, {}, false);
    EXPECT_FALSE(e.helpShown);
    // Enter arrives here only as a repeat, on the title screen.
    reader.keyPress(Key::Enter, {}, true);
    EXPECT_TRUE(e.titlepic.shown) << "a held Enter starts nothing";
    reader.keyPress(Key::Minus, {}, false);
    // Unlike F1 and Enter, Minus is sent again as repeats; after one press and two repeats the
    // volume is expected to be 7.
    reader.keyPress(Key::Minus, {}, true);
    reader.keyPress(Key::Minus, {}, true);
    EXPECT_EQ(e.settings.volume, 7);
}

TEST_F(WebReaderTest, ASlotsTimeIsWhenTheReaderSavedItAlsoOnTheNextVisit) {
    decodeAll();
    reader.start();
    ReadingEngine& e = reader.engine();
    e.StartLabelClick();
    e.finishTransition();
    e.ToggleMenu(MouseButton::Right);
    e.LinePress(1, MouseButton::Left); // セーブ
    // The clock never moves, so the time taken here is the one the save will stamp.
    const web::WebFiles::Time saved = clock;
    e.LinePress(3, MouseButton::Left);
    ASSERT_EQ(persisted.back().first, u"save/flag3.DAT");
    EXPECT_EQ(persistedAt.back(), saved);
    // The slot reports its time as the stamp multiplied by 1,000,000.
    const std::int64_t nanoseconds = 1'000'000;
    ASSERT_TRUE(e.slotDetails(3));
    EXPECT_EQ(e.slotDetails(3)->saved, saved * nanoseconds);

    // The next visit: the page brings the slot back with its time; a slot brought in without
    // one (an imported save) is as new as a file copied into a folder.
    RecordingMusic otherMusic;
    WebReader next{otherMusic};
    const web::WebFiles::Time later = saved + 86'400'000;
    next.files.now = [later] { return later; };
    // Each file of the first visit is carried over; only flag3 keeps its stamp, the others take
    // the new visit's clock.
    for (const auto& [path, bytes] : reader.files.files)
        next.files.put(path, bytes,
                       path == u"save/flag3.DAT" ? std::optional(saved) : std::nullopt);
    // Put without a time, this copy is stamped with later, the new visit's now().
    next.files.put(u"save/flag5.DAT", *reader.files.get(u"save/flag3.DAT"));
    next.start();
    EXPECT_EQ(next.engine().slotDetails(3)->saved, saved * nanoseconds);
    EXPECT_EQ(next.engine().slotDetails(5)->saved, later * nanoseconds);

    // Written twice in one millisecond, the file still changes its stamp, so that whoever keeps
    // what it held reads it again.
    const std::optional<FileStamp> before = next.files.stamp(u"save/flag5.DAT");
    // The clock is fixed, so this write falls in the same millisecond as the put above, yet its
    // stamp must still differ.
    next.files.writeAtomically(u"save/flag5.DAT", *reader.files.get(u"save/flag3.DAT"), true);
    EXPECT_NE(next.files.stamp(u"save/flag5.DAT"), before);
}

} // namespace
