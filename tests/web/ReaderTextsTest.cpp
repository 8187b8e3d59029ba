// The web folder's fonts are subset to the story's characters and to web/reader-texts.txt: every
// text the engine itself shows must be there, or a menu or the keys' help shows empty boxes.
#include "core/reading/ReadingEngine.h"
#include "core/text/TextUtil.h"
#include "tests/support/MemoryFiles.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

namespace {

using namespace kest;

std::u16string readerTexts() {
    std::ifstream file(KEST_READER_TEXTS, std::ios::binary);
    EXPECT_TRUE(file) << KEST_READER_TEXTS;
    return fromUtf8(std::string(std::istreambuf_iterator<char>(file), {}));
}

TEST(ReaderTexts, HoldEveryCharacterTheEngineShowsOfItsOwn) {
    test::MemoryFiles files;
    ReadingServices services;
    services.files = &files;
    ReadingEngine e(u"/game", services);
    e.StartLabelClick();
    e.finishTransition();

    std::set<char16_t> shown;
    auto look = [&] {
        for (const TextLine& line : e.mes)
            shown.insert(line.text.begin(), line.text.end());
    };
    // The menu, then each of its lists and questions from a fresh menu.
    for (const int item : {1, 2, 5}) {
        e.ToggleMenu(MouseButton::Right);
        look();
        e.LinePress(item, MouseButton::Left);
        look();
        e.ToggleMenu(MouseButton::Right);
    }
    ASSERT_GT(shown.size(), 30u); // the walk reached the menus

    // The comforts' texts, which the page draws in front of the lines: the keys' help and the
    // indicators of skip, auto and the volume.
    auto add = [&](const Text& text) { shown.insert(text.begin(), text.end()); };
    add(helpHeading());
    for (const HelpLine& line : helpLines()) {
        add(line.keys);
        add(line.meaning);
    }
    for (const Key key : {Key::Tab, Key::Tab, Key::A, Key::Minus, Key::M}) {
        e.KeyPress(key);
        add(e.modeIndicator());
        add(e.volumeIndicator());
    }
    EXPECT_NE(e.volumeIndicator(), Text());

    // kestweb adds the printable ASCII characters to every subset.
    const std::u16string texts = readerTexts();
    for (const char16_t c : shown) {
        if (c > u'~') {
            EXPECT_NE(texts.find(c), std::u16string::npos)
                << "web/reader-texts.txt lacks " << toUtf8(std::u16string(1, c));
        }
    }
}

} // namespace
