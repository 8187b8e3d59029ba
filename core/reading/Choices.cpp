// Which choice lines are offered, which press takes a choice, and what taking it does.
#include "core/reading/FlagRules.h"
#include "core/reading/ReadingEngine.h"

namespace kest {

void ReadingEngine::ApplyChoiceVisibility() {
    for (int k = 0; k < kChoices; ++k) {
        TextLine& line = mes[kFirstChoiceLine + k];
        if (m == 0 && choiceClosed(story, currentPage, k, flags))
            line.text.clear();
        // The backlog shows narrative lines only.
        if (m == 6 && choiceActive(story, insu, k))
            line.text.clear();
    }
}

void ReadingEngine::ChoicePress(int line) {
    if (line < kFirstChoiceLine || line >= kFirstChoiceLine + kChoices)
        return;
    const int k = line - kFirstChoiceLine;
    // The press judges the rule again and never trusts what the line shows.
    if (choiceTakable(story, currentPage, k, flags))
        TakeChoice(k);
}

void ReadingEngine::TakeChoice(int k) {
    if (!choiceActive(story, currentPage, k))
        return;
    const PageNo target = story.branches[currentPage][k];
    // A target no page answers to comes only from a damaged story: the choice does nothing at
    // all, its flag effects included.
    if (!isBranchTarget(target))
        return;
    applyChoiceEffects(flags, story.rule(currentPage, k));
    if (target == kBranchEnding) {
        ShowEnding();
        return;
    }
    GoToPage(target);
}

} // namespace kest
