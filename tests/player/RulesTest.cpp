/*
 * Checks the flag rules that drive choices: the biased byte delta, reads and writes outside the
 * twelve-entry flag table, the minimum and maximum conditions that open a choice, the two effects
 * applied on taking it, direct setting by unconditioned choices, and the 21-entry page history.
 */
#include "player/rules/FlagRules.h"
#include "player/rules/PageHistory.h"
#include "player/rules/SaveFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kest {
namespace {

// ApplyDelta adds stored minus 128 and clamps to 0..255. For example, 50 with 138 gives 60, 200
// with 0 gives 72, 100 with 0 gives -28 clamped to 0, and 0 with 255 gives 127.
TEST(ApplyDeltaTest, AddsStoredDeltaMinus128AndClampsToAByte) {
    struct Case {
        int value, stored, expected;
    };
    const Case cases[] = {
        {50, 128, 50},   {50, 138, 60}, {50, 118, 40},   {200, 0, 72}, {100, 0, 0},
        {250, 138, 255}, {3, 118, 0},   {255, 255, 255}, {0, 0, 0},    {0, 255, 127},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ApplyDelta(static_cast<std::uint8_t>(c.value), static_cast<std::uint8_t>(c.stored)),
            c.expected)
            << c.value << " with stored delta " << c.stored;
}

// Only indices 0 to 11 exist. Any other index, including -1, reads 0, and writes to such indices
// leave the table unchanged.
TEST(FlagTableTest, FlagsBeyondTheTableReadZeroAndDropWrites) {
    FlagTable flags{};
    flags.fill(9);
    for (int flag : {12, 13, 200, 255, -1})
        EXPECT_EQ(readFlag(flags, flag), 0) << flag;
    const FlagTable before = flags;
    writeFlag(flags, 12, 77);
    writeFlag(flags, 255, 77);
    EXPECT_EQ(flags, before);
    writeFlag(flags, 0, 5);
    writeFlag(flags, 11, 6);
    EXPECT_EQ(flags[0], 5);
    EXPECT_EQ(flags[11], 6);
}

Story storyWithChoice(const ChoiceRule& rule, PageNo target = 7) {
    Story story = Story::empty();
    story.branches[2][1] = target;
    story.setRule(2, 1, rule);
    return story;
}

// The minimum condition opens a choice when the flag is at least minValue, and the maximum
// condition when the flag is at most maxValue. Flag 11 is the last one the table holds.
TEST(ChoiceRulesTest, ConditionsDecideWhetherAChoiceIsOfferedAndTaken) {
    struct Case {
        const char* name;
        ChoiceRule rule;
        int flag;
        int value;
        bool open;
    };
    ChoiceRule atLeast3{};
    atLeast3.minFlag = 3;
    atLeast3.minValue = 10;
    ChoiceRule atMost4{};
    atMost4.maxFlag = 4;
    atMost4.maxValue = 2;
    ChoiceRule onFlag11{};
    onFlag11.minFlag = 11;
    onFlag11.minValue = 1;
    ChoiceRule beyondTable{}; // a flag the table lacks reads 0
    beyondTable.minFlag = 12;
    beyondTable.minValue = 1;
    const Case cases[] = {
        {"at least 10, flag 9", atLeast3, 3, 9, false},
        {"at least 10, flag 10", atLeast3, 3, 10, true},
        {"at least 10, flag 255", atLeast3, 3, 255, true},
        {"at most 2, flag 0", atMost4, 4, 0, true},
        {"at most 2, flag 2", atMost4, 4, 2, true},
        {"at most 2, flag 3", atMost4, 4, 3, false},
        {"cleared flag 0", onFlag11, 11, 0, false},
        {"cleared flag 1", onFlag11, 11, 1, true},
        {"flag 12", beyondTable, 1, 200, false},
    };
    for (const Case& c : cases) {
        const Story story = storyWithChoice(c.rule);
        FlagTable flags{};
        // In the last case flag 1 is set, but the rule reads flag 12, which reads 0 and so fails
        // the minimum of 1.
        flags[c.flag] = static_cast<std::uint8_t>(c.value);
        EXPECT_EQ(choiceOpen(c.rule, flags), c.open) << c.name;
        // For a line that has a target, closed and takable are always the opposite of each other.
        EXPECT_EQ(choiceClosed(story, 2, 1, flags), !c.open) << c.name;
        EXPECT_EQ(choiceTakable(story, 2, 1, flags), c.open) << c.name;
    }
}

TEST(ChoiceRulesTest, InactiveAndUnconditionedChoices) {
    ChoiceRule closed{};
    closed.minFlag = 1;
    closed.minValue = 1;
    const FlagTable flags{};
    // A line without a branch target is text: never closed, never taken, whatever its rule says.
    const Story inactive = storyWithChoice(closed, 0);
    EXPECT_FALSE(choiceClosed(inactive, 2, 1, flags));
    EXPECT_FALSE(choiceTakable(inactive, 2, 1, flags));
    const Story plain = storyWithChoice(ChoiceRule{});
    EXPECT_FALSE(choiceClosed(plain, 2, 1, flags));
    EXPECT_TRUE(choiceTakable(plain, 2, 1, flags));
    // Pages outside the story have no choices.
    for (int page : {-1, 301, 302, 30000})
        EXPECT_FALSE(choiceActive(plain, page, 1)) << page;
}

// Effects on the same flag apply one after the other with clamping between them. For example, 250
// + 10 clamps to 255, then minus 10 gives 245, not the original 250.
TEST(ChoiceRulesTest, EffectsApplyInTurnEachClamped) {
    ChoiceRule twice{};
    twice.addFlag1 = 5;
    twice.addFlag2 = 5;
    twice.addDelta1 = 138; // +10, clamped at 255 ...
    twice.addDelta2 = 118; // ... then -10
    FlagTable flags{};
    flags[5] = 250;
    applyChoiceEffects(flags, twice);
    EXPECT_EQ(flags[5], 245);

    // Flag 0 takes +3 from delta 131. The second effect, also on flag 0, adds 128 - 128 = 0.
    ChoiceRule onFlagZero{};
    onFlagZero.addFlag1 = 0;
    onFlagZero.addDelta1 = 131;
    onFlagZero.addDelta2 = 128;
    flags = {};
    applyChoiceEffects(flags, onFlagZero);
    FlagTable expected{};
    expected[0] = 3;
    EXPECT_EQ(flags, expected);
}

// Every case first raises flag 4 from 2 to 3. Only a choice without a minimum condition, whose
// minValue names a flag in the table, then sets that flag to maxValue.
TEST(ChoiceRulesTest, DirectSettingOnlyForUnconditionedChoices) {
    struct Case {
        const char* name;
        int minFlag, minValue, maxValue;
        int flag4;
    };
    // Effects raise flag 4 by 1 from 2; an unconditioned choice then sets flag minValue.
    const Case cases[] = {
        {"unconditioned sets flag 4 to 7", 0, 4, 7, 7},
        {"conditioned keeps its effects", 1, 4, 7, 3},
        {"minValue 0 sets nothing", 0, 0, 7, 3},
        {"flag 12 names no flag", 0, 12, 7, 3},
        {"flag 255 names no flag", 0, 255, 7, 3},
    };
    for (const Case& c : cases) {
        ChoiceRule rule{};
        rule.minFlag = static_cast<std::uint8_t>(c.minFlag);
        rule.minValue = static_cast<std::uint8_t>(c.minValue);
        rule.maxValue = static_cast<std::uint8_t>(c.maxValue);
        rule.addFlag1 = 4;
        rule.addDelta1 = 129;
        rule.addDelta2 = 128;
        FlagTable flags{};
        flags[4] = 2;
        applyChoiceEffects(flags, rule);
        EXPECT_EQ(flags[4], c.flag4) << c.name;
        // Zeroing flag 4 and comparing with an empty table checks that no other flag was touched.
        FlagTable others = flags;
        others[4] = 0;
        EXPECT_EQ(others, FlagTable{}) << c.name;
    }
}

// An empty history holds 301 in every entry. Each push puts the page at the front and moves the
// others back, so after 22 pushes the first page has fallen off the end.
TEST(PageHistoryTest, PushKeepsTheNewest21Pages) {
    PageHistory history = emptyHistory();
    for (PageNo entry : history)
        EXPECT_EQ(entry, 301);
    pushHistory(history, 0);
    EXPECT_EQ(history[0], 0);
    EXPECT_EQ(history[1], 301);
    for (PageNo page = 1; page < 21; ++page)
        pushHistory(history, page);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(history[i], 20 - i) << i;
    pushHistory(history, 21);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(history[i], 21 - i) << i; // page 0 dropped out

    // Shifting moves each entry one place back. Entry 1 takes the old front value 21, and entry 20
    // takes the old entry 19, which is 2.
    shiftHistory(history);
    EXPECT_EQ(history[0], 21); // entry 0 keeps its value until overwritten
    EXPECT_EQ(history[1], 21);
    EXPECT_EQ(history[20], 2);
}

} // namespace
} // namespace kest
