#pragma once

#include "core/reading/ReadingEngine.h"
#include "core/story/StoryFiles.h"
#include "core/text/TextUtil.h"
#include "tests/support/MemoryFiles.h"
#include "tests/support/TestPictures.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kest {

// A failed comparison names a picture by its size and a few pixels instead of dumping its bytes.
inline void PrintTo(const Image& image, std::ostream* out) {
    *out << image.width() << " x " << image.height();
    if (image.isNull())
        return;
    const int right = image.width() - 1, bottom = image.height() - 1;
    *out << std::hex << " corners " << image.pixel(0, 0) << " " << image.pixel(right, 0) << " "
         << image.pixel(0, bottom) << " " << image.pixel(right, bottom) << " centre "
         << image.pixel(right / 2, bottom / 2) << std::dec;
}

} // namespace kest

namespace kest::test {

// The sequencer as the engine sees it: every command is recorded, and the mode query is answered
// with statusReply, written the way the sequencer writes a reply.
class RecordingMci final : public Mci {
public:
    int mciSend(const Bytes& command, char* reply, int replyLength) override {
        commands.push_back(command);
        replyLengths.push_back(replyLength);
        if (command.rfind("status", 0) == 0 && reply && replyLength > 0) {
            const std::size_t n = std::min(statusReply.size(), std::size_t(replyLength - 1));
            std::memcpy(reply, statusReply.data(), n);
            reply[n] = '\0';
        }
        return 0;
    }
    std::vector<Bytes> take() {
        std::vector<Bytes> sent;
        sent.swap(commands);
        replyLengths.clear();
        return sent;
    }
    std::vector<Bytes> commands;
    std::vector<int> replyLengths;
    Bytes statusReply;
};

// How the reader sees the nine lines and the two arrows.
struct PageLook {
    std::array<TextLine, kLinesPerPage> lines;
    bool forwardShown = false;
    bool backShown = false;
    friend bool operator==(const PageLook&, const PageLook&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const PageLook& look) {
    for (const TextLine& line : look.lines)
        out << "\n  [" << toUtf8(line.text) << "] border " << line.border << " centred "
            << line.centred;
    return out << "\n  forward " << look.forwardShown << " back " << look.backShown;
}

inline std::vector<Text> texts(std::initializer_list<std::u16string_view> lines) {
    return std::vector<Text>(lines.begin(), lines.end());
}

// A page's lines with the given ones blanked, as closed choices are.
inline std::vector<Text> withBlank(std::vector<Text> lines, std::initializer_list<int> blank) {
    for (int i : blank)
        lines[i].clear();
    return lines;
}

// Pictures of the arrows, told apart by colour.
inline constexpr Pixel kArrowColours[4] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
inline constexpr Pixel kTitleColour = 0xFFC08040;
inline constexpr Pixel kOverlayMask = 0xFF808080;

// A small story that exercises the choice rules:
//   page 0: text, forward arrow.
//   page 1: line 6 -> page 2, raises flag 3 by 2 and sets flag 8 to 250 directly;
//           line 7 -> page 0 (301), offered once flag 3 >= 2;
//           line 8 -> ending, offered while flag 3 <= 1.
//   page 2: line 6 -> page 1, flag 8 + 10 (clamped at 255), flag 7 - 10 (clamped at 0);
//           line 7 -> ending; line 8 is text.
//   pages 3..300: text, forward arrow.
inline Story engineStory() {
    Story story = Story::editorDefaults();
    story.title = u"試しの物語";
    for (int p = 0; p < kPages; ++p) {
        for (int i = 0; i < kLinesPerPage; ++i)
            story.lines[p][i] = number(p) + u"頁" + number(i) + u"行";
        story.comments[p] = u"注釈" + number(p);
    }
    auto choice = [&](int page, int k, PageNo target, ChoiceRule rule) {
        story.branches[page][k] = target;
        story.setRule(page, k, rule);
    };
    ChoiceRule r{};
    r.addDelta1 = r.addDelta2 = kDeltaZero;

    ChoiceRule raise = r;
    raise.addFlag1 = 3;
    raise.addDelta1 = 130;
    raise.minValue = 8;
    raise.maxValue = 250;
    choice(1, 0, 2, raise);
    ChoiceRule atLeast = r;
    atLeast.minFlag = 3;
    atLeast.minValue = 2;
    choice(1, 1, kBranchPageZero, atLeast);
    ChoiceRule atMost = r;
    atMost.maxFlag = 3;
    atMost.maxValue = 1;
    choice(1, 2, kBranchEnding, atMost);

    ChoiceRule clamp = r;
    clamp.addFlag1 = 8;
    clamp.addDelta1 = 138;
    clamp.addFlag2 = 7;
    clamp.addDelta2 = 118;
    choice(2, 0, 1, clamp);
    choice(2, 1, kBranchEnding, r);
    return story;
}

// A story folder in memory and an engine on it, driven by the events a front end sends. Every
// event plays the page change it starts, recording its pauses.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i)
            writePicture(u"gra/yazirus" + number(i + 1) + u".bmp", solid(24, 24, kArrowColours[i]));
        writePicture(u"gra/title.bmp", solid(640, 480, kTitleColour));
        writePicture(u"gra/amikake.bmp", solid(640, 480, kOverlayMask));
    }

    Path file(std::u16string_view relative) const { return joinPath(folder, relative); }
    void writePicture(std::u16string_view relative, const Image& picture) {
        files.put(file(relative), bmpOf(picture));
    }
    void writeFile(std::u16string_view relative, Bytes bytes) {
        files.put(file(relative), std::move(bytes));
    }
    const Bytes* readFile(std::u16string_view relative) const { return files.get(file(relative)); }

    // The story as the plain pair, then the engine's start-up on the folder.
    ReadingEngine& open() {
        files.addFolder(file(u"date"));
        EXPECT_TRUE(WritePlainTables(story, files, folder));
        EXPECT_TRUE(WritePlainText(story, files, folder));
        return openAsItIs();
    }
    // The engine on the folder as it is.
    ReadingEngine& openAsItIs() {
        ReadingServices services;
        services.files = &files;
        services.pictures = &pictures;
        services.mci = &mci;
        services.endProgram = [this] { ++ended; };
        engine = std::make_unique<ReadingEngine>(folder, services);
        return *engine;
    }
    ReadingEngine& e() { return *engine; }

    // Plays a page change as a front end does, recording the pause before each frame.
    void play() {
        while (engine->transitionPending()) {
            if (const int pause = engine->nextPause(); pause > 0)
                pauses.push_back(pause);
            engine->nextFrame();
        }
    }
    template <typename F> void event(F&& f) {
        f(*engine);
        play();
    }

    void start() {
        event([](ReadingEngine& r) { r.StartLabelClick(); });
    }
    void pressLine(int i, MouseButton button = MouseButton::Left) {
        event([&](ReadingEngine& r) { r.LinePress(i, button); });
        event([&](ReadingEngine& r) { r.LineRelease(i, button); });
    }
    void pressWindow(MouseButton button) {
        event([&](ReadingEngine& r) { r.ToggleMenu(button); });
    }
    void rightPressWindow() { pressWindow(MouseButton::Right); }
    void forward() {
        ASSERT_TRUE(e().yazitusi1.shown);
        event([](ReadingEngine& r) { r.ForwardArrowPress(); });
        event([](ReadingEngine& r) { r.ForwardArrowRelease(); });
    }
    void back() {
        ASSERT_TRUE(e().yazitusi2.shown);
        event([](ReadingEngine& r) { r.BackArrowPress(); });
        event([](ReadingEngine& r) { r.BackArrowRelease(); });
    }
    void menuItem(int line) {
        rightPressWindow();
        pressLine(line);
    }
    void goTo(PageNo page) {
        event([&](ReadingEngine& r) { r.GoToPage(page); });
    }
    void continueFromTitle() {
        event([](ReadingEngine& r) { r.ContinueLabelClick(); });
    }
    void slotLabel(int i) {
        event([&](ReadingEngine& r) { r.SlotLabelClick(i); });
    }
    void clickTitlePicture() {
        event([](ReadingEngine& r) { r.FinishStory(); });
    }
    // A key pressed and let go, as a keyboard sends it.
    void key(Key k, KeyModifiers modifiers = {}) {
        event([&](ReadingEngine& r) { r.KeyPress(k, modifiers); });
        event([&](ReadingEngine& r) { r.KeyRelease(k); });
    }
    void wheel(Wheel direction) {
        event([&](ReadingEngine& r) { r.WheelRoll(direction); });
    }

    // Start and read on to page 0, 1 or 2 of the engine story.
    void reach(int page) {
        start();
        if (page >= 1)
            forward();
        if (page >= 2)
            pressLine(6);
        ASSERT_EQ(e().currentPage, page);
    }

    std::vector<Text> lineTexts() const {
        std::vector<Text> all;
        for (const TextLine& line : engine->mes)
            all.push_back(line.text);
        return all;
    }
    std::vector<Text> pageText(int page) const {
        return std::vector<Text>(story.lines[page].begin(), story.lines[page].end());
    }
    PageLook look() const {
        return {engine->mes, engine->yazitusi1.shown, engine->yazitusi2.shown};
    }

    Path folder = u"/game";
    MemoryFiles files;
    TestPictureDecoder pictures;
    RecordingMci mci;
    std::vector<int> pauses;
    Story story = engineStory();
    std::unique_ptr<ReadingEngine> engine;
    int ended = 0;
};

// A story folder that holds only what the test writes, and the player's story before any file is
// read (every text empty, every number 0).
class BareFolderTest : public EngineTest {
protected:
    void SetUp() override { story = Story::empty(); }
};

} // namespace kest::test
