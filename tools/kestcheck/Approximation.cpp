/*
 * Over-approximates, by intervals, the flag values a player can have on each page, starting at
 * page 0 with every flag 0 except the cleared flag. A work list carries each page's box of flag
 * intervals through its active choices. It narrows the box to where a choice's conditions pass,
 * applies the choice's two effects and joins the result into the target page's box until nothing
 * widens. Along the way it records, per page and choice, whether the choice may open or close,
 * whether its effects may apply fully, which endings may be hit and whether the page may leave no
 * way on.
 */
#include "tools/kestcheck/Approximation.h"

#include <algorithm>
#include <deque>

namespace kest::check {

namespace {

Interval flagRange(const FlagBox& box, int flag) {
    // A flag number the table does not have reads as 0.
    return flag >= 0 && flag < kFlagCount ? box[flag] : Interval{0, 0};
}

// The join widens each interval to cover both boxes and reports whether anything grew. This is
// what tells the work list to revisit a page.
bool join(FlagBox& into, const FlagBox& from) {
    bool changed = false;
    for (int f = 0; f < kFlagCount; ++f) {
        const Interval j{std::min(into[f].lo, from[f].lo), std::max(into[f].hi, from[f].hi)};
        changed = changed || j.lo != into[f].lo || j.hi != into[f].hi;
        into[f] = j;
    }
    return changed;
}

// The box narrowed to the flags under which the conditions of `rule` pass; false when none do.
bool narrowToOpen(FlagBox& box, const ChoiceRule& rule) {
    // A minFlag of 0 means there is no at-least test. A flag beyond the table reads 0, so its test
    // can pass only when minValue is at most 0. For example, box {0, 5} with minValue 4 narrows to
    // {4, 5}.
    if (rule.minFlag != 0) {
        if (rule.minFlag >= kFlagCount) {
            if (rule.minValue > 0)
                return false;
        } else {
            box[rule.minFlag].lo = std::max<int>(box[rule.minFlag].lo, rule.minValue);
        }
    }
    if (rule.maxFlag != 0 && rule.maxFlag < kFlagCount)
        box[rule.maxFlag].hi = std::min<int>(box[rule.maxFlag].hi, rule.maxValue);
    // An at-most test of a flag the table lacks always passes: it reads 0.
    for (const Interval& i : box)
        if (i.empty())
            return false;
    return true;
}

bool mayBeClosed(const FlagBox& box, const ChoiceRule& rule) {
    // A rule without conditions never closes. Otherwise a test may fail when the box reaches past
    // its threshold: box {2, 6} against an at-least of 4 may fail, since 2 < 4.
    if (!rule.conditioned())
        return false;
    const bool atLeastMayFail =
        rule.minFlag != 0 && flagRange(box, rule.minFlag).lo < rule.minValue;
    const bool atMostMayFail = rule.maxFlag != 0 && flagRange(box, rule.maxFlag).hi > rule.maxValue;
    return atLeastMayFail || atMostMayFail;
}

// Whether some flag values inside the box leave no choice that leads anywhere. Only the flags the
// conditions test matter, and only on either side of each threshold, so a few values per flag
// stand for the whole range; each combination is judged by the player's own rule.
bool mayLock(const Story& story, int page, const FlagBox& box) {
    std::array<std::vector<int>, kFlagCount> values;
    // Candidate values are clamped into the box and kept without duplicates. A threshold of 4 on a
    // box {0, 9} gives the candidates 3 and 4.
    auto consider = [&](int flag, int v) {
        if (flag <= 0 || flag >= kFlagCount)
            return;
        v = std::clamp(v, box[flag].lo, box[flag].hi);
        if (std::find(values[flag].begin(), values[flag].end(), v) == values[flag].end())
            values[flag].push_back(v);
    };
    for (int k = 0; k < kChoices; ++k) {
        if (!choiceActive(story, page, k))
            continue;
        const ChoiceRule r = story.rule(page, k);
        for (int v : {r.minValue - 1, static_cast<int>(r.minValue)})
            consider(r.minFlag, v);
        for (int v : {static_cast<int>(r.maxValue), r.maxValue + 1})
            consider(r.maxFlag, v);
    }
    std::vector<int> flags;
    for (int f = 0; f < kFlagCount; ++f)
        if (!values[f].empty())
            flags.push_back(f);
    // Flags that no condition tests stay at their lowest value.
    FlagTable table{};
    for (int f = 0; f < kFlagCount; ++f)
        table[f] = static_cast<std::uint8_t>(box[f].lo);
    std::vector<std::size_t> at(flags.size(), 0);
    while (true) {
        for (std::size_t i = 0; i < flags.size(); ++i)
            table[flags[i]] = static_cast<std::uint8_t>(values[flags[i]][at[i]]);
        bool moves = false;
        for (int k = 0; k < kChoices && !moves; ++k)
            moves = choiceTakable(story, page, k, table) && isBranchTarget(story.branches[page][k]);
        if (!moves)
            return true;
        // The combinations are counted through like an odometer. When every index has wrapped back
        // to 0, all combinations have been tried and each one had a way on.
        std::size_t i = 0;
        while (i < flags.size() && ++at[i] == values[flags[i]].size())
            at[i++] = 0;
        if (i == flags.size())
            return false;
    }
}

} // namespace

Approximation approximate(const Story& story, std::uint8_t cleared) {
    Approximation a;
    FlagBox start;
    for (Interval& i : start)
        i = {0, 0};
    start[kClearedFlag] = {cleared, cleared};
    a.reached[0] = true;
    a.boxes[0] = start;

    // queued stops a page from entering the work list twice at once. Because boxes only ever
    // widen, the loop settles.
    std::deque<int> work{0};
    std::array<bool, kPages> queued{};
    queued[0] = true;
    auto reach = [&](int page, const FlagBox& box) {
        const bool first = !a.reached[page];
        a.reached[page] = true;
        // A page's first visit is queued even when the join leaves its box unchanged.
        if ((join(a.boxes[page], box) || first) && !queued[page]) {
            queued[page] = true;
            work.push_back(page);
        }
    };

    while (!work.empty()) {
        const int p = work.front();
        work.pop_front();
        queued[p] = false;
        const FlagBox box = a.boxes[p];
        bool anyActive = false;
        for (int k = 0; k < kChoices; ++k)
            anyActive = anyActive || choiceActive(story, p, k);
        // A page with no active choice falls through to the next page. At kBranchEnding it instead
        // marks ending slot p * 4; choice k uses slot p * 4 + k + 1.
        if (!anyActive) {
            if (p == kBranchEnding)
                a.mayEnd[p * 4] = true;
            else
                reach(p + 1, box);
        }
        for (int k = 0; anyActive && k < kChoices; ++k) {
            if (!choiceActive(story, p, k))
                continue;
            const ChoiceRule rule = story.rule(p, k);
            const int target = story.branches[p][k];
            FlagBox open = box;
            const bool mayOpen = narrowToOpen(open, rule);
            // Closing is judged on the whole box, but opening is judged on the narrowed copy.
            const bool mayClose = mayBeClosed(box, rule);
            a.mayClose[p][k] = a.mayClose[p][k] || mayClose;
            if (!mayOpen)
                continue;
            a.mayOpen[p][k] = true;
            if (!isBranchTarget(target))
                continue;
            // The effects in the player's order, each on the range of the flag at that moment.
            const std::array<std::pair<int, std::uint8_t>, 2> fx{
                {{rule.addFlag1, rule.addDelta1}, {rule.addFlag2, rule.addDelta2}}};
            for (int e = 0; e < 2; ++e) {
                const Interval before = flagRange(open, fx[e].first);
                const Interval after{
                    ApplyDelta(static_cast<std::uint8_t>(before.lo), fx[e].second),
                    ApplyDelta(static_cast<std::uint8_t>(before.hi), fx[e].second)};
                // The stored byte minus kDeltaZero gives the signed change.
                const int delta = fx[e].second - kDeltaZero;
                a.mayTake[p][k][e] = true;
                // Values that take the whole change: -delta .. 255 - delta.
                if (std::max(before.lo, -delta) <= std::min(before.hi, 255 - delta))
                    a.mayChangeFully[p][k][e] = true;
                if (fx[e].first >= 0 && fx[e].first < kFlagCount)
                    open[fx[e].first] = after;
            }
            // For a rule without conditions, a nonzero minValue inside the table is taken as a
            // flag number. That flag is pinned to maxValue on the way to the target.
            if (!rule.conditioned() && rule.minValue != 0 && rule.minValue < kFlagCount)
                open[rule.minValue] = {rule.maxValue, rule.maxValue};
            if (target == kBranchEnding)
                a.mayEnd[p * 4 + k + 1] = true;
            else
                reach(target == kBranchPageZero ? 0 : target, open);
        }
        // The soft-lock test uses the page's box before any choice's effects.
        a.maySoftLock[p] = anyActive && mayLock(story, p, box);
    }
    // The overall range is the hull of the boxes of every reached page.
    for (int p = 0; p < kPages; ++p)
        if (a.reached[p])
            join(a.range, a.boxes[p]);
    return a;
}

} // namespace kest::check
