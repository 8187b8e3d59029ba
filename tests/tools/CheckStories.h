#pragma once

// Small stories for the checker's tests and benchmarks, built in code.

#include "core/story/Story.h"
#include "platform/QtText.h"

#include <QString>

namespace kest::test {

// A choice rule: conditions and effects as the editor would set them (deltas given signed).
struct RuleSpec {
    int minFlag = 0, minValue = 0, maxFlag = 0, maxValue = 0;
    int addFlag1 = 0, delta1 = 0, addFlag2 = 0, delta2 = 0;
};

inline ChoiceRule ruleOf(const RuleSpec& r) {
    ChoiceRule rule;
    rule.minFlag = static_cast<std::uint8_t>(r.minFlag);
    rule.minValue = static_cast<std::uint8_t>(r.minValue);
    rule.maxFlag = static_cast<std::uint8_t>(r.maxFlag);
    rule.maxValue = static_cast<std::uint8_t>(r.maxValue);
    rule.addFlag1 = static_cast<std::uint8_t>(r.addFlag1);
    rule.addFlag2 = static_cast<std::uint8_t>(r.addFlag2);
    rule.addDelta1 = static_cast<std::uint8_t>(r.delta1 + kDeltaZero);
    rule.addDelta2 = static_cast<std::uint8_t>(r.delta2 + kDeltaZero);
    return rule;
}

inline void setChoice(Story& story, int page, int k, int target, const RuleSpec& rule = {},
                      const QString& text = QString()) {
    story.branches[page][k] = static_cast<PageNo>(target);
    story.setRule(page, k, ruleOf(rule));
    story.lines[page][kFirstChoiceLine + k] =
        toText(text.isEmpty() ? QStringLiteral("選択%1-%2").arg(page).arg(k) : text);
}

// Pages 0..last read in order, each with a line of text and background 1; the last page ends
// the story through one choice.
inline Story linearStory(int last) {
    Story story = Story::editorDefaults();
    story.title = u"テスト";
    for (int p = 0; p <= last; ++p) {
        story.lines[p][0] = toText(QStringLiteral("ページ%1").arg(p));
        story.background[p] = 1;
    }
    setChoice(story, last, 0, kBranchEnding, {}, QStringLiteral("おわり"));
    return story;
}

// 301 pages, ten flags in use: every page sets one flag to 1 or passes; a third choice, open while
// another flag is set, uses it up and jumps a page ahead; page 300 ends the story. Its states are
// the pages times the sets of flags reachable there (up to 1024).
inline Story generatedStory() {
    Story story = Story::editorDefaults();
    story.title = u"生成";
    for (int p = 0; p < kPages; ++p) {
        story.lines[p][0] = toText(QStringLiteral("ページ%1").arg(p));
        story.background[p] = static_cast<std::uint8_t>(1 + p % 6);
        if (p == 300)
            break;
        const int flag = 1 + p % 10;
        // Without conditions the threshold bytes set a flag directly: flag := 1.
        setChoice(story, p, 0, p + 1, {0, flag, 0, 1});
        setChoice(story, p, 1, p + 1);
        const int test = 1 + (p + 3) % 10;
        setChoice(story, p, 2, p + 2 <= 299 ? p + 2 : kBranchEnding, {test, 1, 0, 0, test, -1});
    }
    return story;
}

} // namespace kest::test
