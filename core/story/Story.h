#pragma once

#include "core/text/Text.h"

#include <array>
#include <cstdint>

namespace kest {

using PageNo = std::int16_t;

inline constexpr int kPages = 301;      // pages 0..300
inline constexpr int kLinesPerPage = 9; // text lines of a page; lines 6..8 carry the choices
inline constexpr int kChoices = 3;      // choice c is line 6 + c
inline constexpr int kBranchRows = 302; // row 301 belongs to no page but is stored
inline constexpr int kRuleBytes = 8;    // bytes of a ChoiceRule
inline constexpr int kFirstChoiceLine = 6;

inline constexpr PageNo kBranchNone = 0;
inline constexpr PageNo kBranchEnding = 300;
inline constexpr PageNo kBranchPageZero = 301;
inline constexpr std::uint8_t kDeltaZero = 128; // a stored delta of 128 is no change

// The rule of one choice: two flag conditions that decide whether it is offered and two flag
// effects applied when it is taken. Deltas are stored plus 128.
struct ChoiceRule {
    std::uint8_t minFlag = 0;
    std::uint8_t maxFlag = 0;
    std::uint8_t minValue = 0;
    std::uint8_t maxValue = 0;
    std::uint8_t addFlag1 = 0;
    std::uint8_t addFlag2 = 0;
    std::uint8_t addDelta1 = 0;
    std::uint8_t addDelta2 = 0;

    std::array<std::uint8_t, kRuleBytes> bytes() const {
        return {minFlag, maxFlag, minValue, maxValue, addFlag1, addFlag2, addDelta1, addDelta2};
    }
    static ChoiceRule fromBytes(const std::array<std::uint8_t, kRuleBytes>& b) {
        return {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]};
    }
    bool conditioned() const { return minFlag != 0 || maxFlag != 0; }
    friend bool operator==(const ChoiceRule&, const ChoiceRule&) = default;
};

// The whole story, of fixed size. Every table keeps its last index varying fastest; the story
// files are dumps of these tables in that order.
struct Story {
    Text title;
    std::array<std::array<Text, kLinesPerPage>, kPages> lines{};
    std::array<Text, kPages> comments{};
    std::array<std::uint8_t, kPages> bgm{};
    std::array<std::uint8_t, kPages> background{};
    std::array<std::array<std::uint8_t, kChoices>, kPages>
        characters{}; // slot 0 right, 1 left, 2 centre
    std::array<std::array<PageNo, kChoices>, kBranchRows> branches{};
    std::array<std::array<std::array<std::uint8_t, kChoices>, kPages>, kRuleBytes> rules{};

    // The player's story before any file is read: every text empty, every number 0.
    static Story empty() { return Story{}; }
    // A new story in the editor: comments "メニュー" and both deltas of every choice at 128.
    static Story editorDefaults();

    ChoiceRule rule(int page, int choice) const;
    void setRule(int page, int choice, const ChoiceRule& rule);

    friend bool operator==(const Story&, const Story&) = default;
};

} // namespace kest
