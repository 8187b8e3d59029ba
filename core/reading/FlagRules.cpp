/*
 * Judges a page's choices against the reader's flag table and applies the flag changes of the one
 * taken. Every flag access goes through readFlag and writeFlag, which check the index, so rule
 * bytes may name any flag number. choiceClosed and choiceTakable both start from choiceActive, so
 * an inactive choice is neither closed nor takable.
 */
#include "core/reading/FlagRules.h"

#include <algorithm>

namespace kest {

std::uint8_t ApplyDelta(std::uint8_t value, std::uint8_t storedDelta) {
    // Widened before clamping: value 250 with stored delta 140 gives 250 + 12 = 262, clamped to
    // 255; value 5 with delta 100 gives -23, clamped to 0.
    const auto sum = static_cast<std::int16_t>(value + storedDelta - kDeltaZero);
    return static_cast<std::uint8_t>(std::clamp<std::int16_t>(sum, 0, 255));
}

std::uint8_t readFlag(const FlagTable& flags, int flag) {
    return flag >= 0 && flag < kFlagCount ? flags[flag] : 0;
}

void writeFlag(FlagTable& flags, int flag, std::uint8_t value) {
    if (flag >= 0 && flag < kFlagCount)
        flags[flag] = value;
}

bool isPage(int page) {
    return page >= 0 && page < kPages;
}

bool isBranchTarget(int target) {
    return target >= 0 && target <= kBranchPageZero;
}

bool choiceActive(const Story& story, int page, int k) {
    return isPage(page) && k >= 0 && k < kChoices && story.branches[page][k] != kBranchNone;
}

bool choiceOpen(const ChoiceRule& rule, const FlagTable& flags) {
    // Flag number 0 in a bound means no bound, so flag 0 itself can never be tested.
    const bool atLeast = rule.minFlag == 0 || readFlag(flags, rule.minFlag) >= rule.minValue;
    const bool atMost = rule.maxFlag == 0 || readFlag(flags, rule.maxFlag) <= rule.maxValue;
    return atLeast && atMost;
}

bool choiceClosed(const Story& story, int page, int k, const FlagTable& flags) {
    if (!choiceActive(story, page, k))
        return false;
    const ChoiceRule rule = story.rule(page, k);
    return rule.conditioned() && !choiceOpen(rule, flags);
}

bool choiceTakable(const Story& story, int page, int k, const FlagTable& flags) {
    if (!choiceActive(story, page, k))
        return false;
    const ChoiceRule rule = story.rule(page, k);
    return !rule.conditioned() || choiceOpen(rule, flags);
}

void applyChoiceEffects(FlagTable& flags, const ChoiceRule& rule) {
    writeFlag(flags, rule.addFlag1, ApplyDelta(readFlag(flags, rule.addFlag1), rule.addDelta1));
    writeFlag(flags, rule.addFlag2, ApplyDelta(readFlag(flags, rule.addFlag2), rule.addDelta2));
    // Only an unconditioned choice reads minValue as a flag number and maxValue as the value to
    // store.
    if (!rule.conditioned() && rule.minValue != 0)
        writeFlag(flags, rule.minValue, rule.maxValue);
}

} // namespace kest
