/*
 * Builds the editor's default story and moves a single choice's rule into and out of the rule
 * planes, where byte k of every rule is kept in plane k.
 */
#include "core/story/Story.h"

namespace kest {

Story Story::editorDefaults() {
    Story story;
    for (int p = 0; p < kPages; ++p) {
        story.comments[p] = u"メニュー";
        for (int c = 0; c < kChoices; ++c) {
            // Planes 6 and 7 hold addDelta1 and addDelta2 in the order bytes() uses, and 128 is no
            // change.
            story.rules[6][p][c] = kDeltaZero;
            story.rules[7][p][c] = kDeltaZero;
        }
    }
    return story;
}

ChoiceRule Story::rule(int page, int choice) const {
    std::array<std::uint8_t, kRuleBytes> b{};
    // Gathers byte k from plane k in the order that fromBytes expects.
    for (int k = 0; k < kRuleBytes; ++k)
        b[k] = rules[k][page][choice];
    return ChoiceRule::fromBytes(b);
}

void Story::setRule(int page, int choice, const ChoiceRule& rule) {
    const auto b = rule.bytes();
    for (int k = 0; k < kRuleBytes; ++k)
        rules[k][page][choice] = b[k];
}

} // namespace kest
