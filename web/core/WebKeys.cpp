/*
 * Maps the key names the page sends to the engine's Key values through a fixed table scanned in
 * order. Any name missing from the table gives Key::Other.
 */
#include "web/core/WebKeys.h"

#include <array>
#include <utility>

namespace kest::web {

namespace {

using Named = std::pair<std::string_view, Key>;

// A key the page can send needs an entry here; a repeated name would never be reached after its
// first entry, since the scan returns the first match.
constexpr std::array kNamed = {
    Named{"Enter", Key::Enter},
    Named{"Space", Key::Space},
    Named{"Escape", Key::Escape},
    Named{"Backspace", Key::Backspace},
    Named{"Tab", Key::Tab},
    Named{"Up", Key::Up},
    Named{"Down", Key::Down},
    Named{"Left", Key::Left},
    Named{"Right", Key::Right},
    Named{"PageUp", Key::PageUp},
    Named{"PageDown", Key::PageDown},
    Named{"Digit0", Key::Digit0},
    Named{"Digit1", Key::Digit1},
    Named{"Digit2", Key::Digit2},
    Named{"Digit3", Key::Digit3},
    Named{"Digit4", Key::Digit4},
    Named{"Digit5", Key::Digit5},
    Named{"Digit6", Key::Digit6},
    Named{"Digit7", Key::Digit7},
    Named{"Digit8", Key::Digit8},
    Named{"Digit9", Key::Digit9},
    Named{"A", Key::A},
    Named{"H", Key::H},
    Named{"L", Key::L},
    Named{"M", Key::M},
    Named{"Plus", Key::Plus},
    Named{"Minus", Key::Minus},
    Named{"F1", Key::F1},
    Named{"F11", Key::F11},
    Named{"Control", Key::Control},
};

} // namespace

Key keyNamed(std::string_view name) {
    // Comparison is exact and case-sensitive, so "enter" gives Key::Other.
    for (const auto& [known, key] : kNamed)
        if (known == name)
            return key;
    return Key::Other;
}

} // namespace kest::web
