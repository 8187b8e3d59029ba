/*
 * Enumerates every (page, flags) state a reader can reach in one play, breadth first, using the
 * state list itself as the queue so that each state's parent chain is a shortest route. Along the
 * way it records the first visits of pages, choices and endings, the flag extremes, and how often
 * each choice effect was clamped. Duplicate states are caught by StateSet, a hash set over the
 * packed state. If the bound is hit, the search returns incomplete. Otherwise the loops are found
 * afterwards from the kept edges, by a backward search from the states that can stop.
 */
#include "tools/kestcheck/Exploration.h"

#include <algorithm>
#include <cstring>

namespace kest::check {

namespace {

struct Key {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;
    bool operator==(const Key&) const = default;
};

Key keyOf(const State& s) {
    // Two bytes hold the page and the flags follow, so this relies on kFlagCount being at most 14;
    // the zeroed array keeps equal states equal keys.
    std::array<std::uint8_t, 16> bytes{};
    const auto page = static_cast<std::uint16_t>(s.page);
    std::memcpy(bytes.data(), &page, 2);
    std::memcpy(bytes.data() + 2, s.flags.data(), kFlagCount);
    Key k;
    std::memcpy(&k.lo, bytes.data(), 8);
    std::memcpy(&k.hi, bytes.data() + 8, 8);
    return k;
}

std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Every byte of the key must reach the low bits that pick the slot.
std::uint64_t hashOf(const Key& k) {
    return mix(k.lo ^ mix(k.hi + 0x9E3779B97F4A7C15ull));
}

// Open addressing over indices into the state list; the keys live beside it.
class StateSet {
public:
    // Starts with 4096 slots; the size stays a power of two so that masking replaces modulo.
    StateSet() : slots_(1u << 12, kNone) {}

    // The index of `key`, or kNone after remembering that it will get index `next`.
    std::uint32_t findOrAdd(const Key& key, std::uint32_t next) {
        // Keeps at most half the slots full, so linear probes stay short and always meet an empty
        // slot.
        if ((keys_.size() + 1) * 2 > slots_.size())
            grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hashOf(key) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == kNone) {
                // `next` must equal the number of keys added so far, since slots hold indices into
                // keys_; explore passes the index the state will get in its own list.
                slots_[i] = next;
                keys_.push_back(key);
                return kNone;
            }
            if (keys_[slots_[i]] == key)
                return slots_[i];
        }
    }

private:
    void grow() {
        std::vector<std::uint32_t> bigger(slots_.size() * 2, kNone);
        const std::size_t mask = bigger.size() - 1;
        for (std::uint32_t index : slots_) {
            if (index == kNone)
                continue;
            std::size_t i = hashOf(keys_[index]) & mask;
            while (bigger[i] != kNone)
                i = (i + 1) & mask;
            bigger[i] = index;
        }
        slots_.swap(bigger);
    }

    std::vector<std::uint32_t> slots_;
    std::vector<Key> keys_;
};

// States from which no move sequence reaches an ending or a soft-lock: the reader goes round
// forever. Found backwards from the states that can stop.
std::vector<std::uint32_t> findLoops(std::size_t count, const std::vector<std::uint32_t>& edgeStart,
                                     const std::vector<std::uint32_t>& edges,
                                     const std::vector<bool>& canStop) {
    // Builds the reversed graph in compressed form: count the predecessors of each target, then
    // take prefix sums. For example, edge targets 1, 1, 2 over three states give counts 0, 0, 2, 1
    // and starts 0, 0, 2, 3.
    std::vector<std::uint32_t> predStart(count + 1, 0);
    for (std::uint32_t target : edges)
        ++predStart[target + 1];
    for (std::size_t i = 0; i < count; ++i)
        predStart[i + 1] += predStart[i];
    std::vector<std::uint32_t> preds(edges.size());
    std::vector<std::uint32_t> fill(predStart.begin(), predStart.end() - 1);
    for (std::uint32_t s = 0; s < count; ++s)
        for (std::uint32_t e = edgeStart[s]; e < edgeStart[s + 1]; ++e)
            preds[fill[edges[e]]++] = s;

    // Spreads backwards from each state that can stop to every state that can reach one; whatever
    // stays unmarked is a loop.
    std::vector<bool> exits(canStop);
    std::vector<std::uint32_t> work;
    for (std::uint32_t s = 0; s < count; ++s)
        if (exits[s])
            work.push_back(s);
    while (!work.empty()) {
        const std::uint32_t s = work.back();
        work.pop_back();
        for (std::uint32_t p = predStart[s]; p < predStart[s + 1]; ++p)
            if (!exits[preds[p]]) {
                exits[preds[p]] = true;
                work.push_back(preds[p]);
            }
    }
    std::vector<std::uint32_t> loops;
    for (std::uint32_t s = 0; s < count; ++s)
        if (!exits[s])
            loops.push_back(s);
    return loops;
}

} // namespace

int movesFrom(const Story& story, const State& state, std::array<Move, kChoices>& out) {
    const int p = state.page;
    bool anyActive = false;
    for (int k = 0; k < kChoices; ++k)
        anyActive = anyActive || choiceActive(story, p, k);
    // With no active choice the only move is the arrow. It leads to the next page, or to the
    // ending on the kBranchEnding page.
    if (!anyActive) {
        Move& m = out[0];
        m = Move{kArrow, p == kBranchEnding, true, state};
        if (!m.ending)
            m.to.page = p + 1;
        return 1;
    }
    int n = 0;
    for (int k = 0; k < kChoices; ++k) {
        // Closed choices offer no move at all. A takable choice with no page target still counts
        // as a move but leads nowhere, so a page with only such choices stops the reader.
        if (!choiceTakable(story, p, k, state.flags))
            continue;
        Move& m = out[n++];
        m = Move{k, false, false, state};
        const int target = story.branches[p][k];
        // The player ignores a press on a choice whose target is no page, effects included.
        if (!isBranchTarget(target))
            continue;
        applyChoiceEffects(m.to.flags, story.rule(p, k));
        m.leads = true;
        m.ending = target == kBranchEnding;
        m.to.page = target == kBranchPageZero ? 0 : target;
    }
    return n;
}

Route Exploration::routeTo(std::uint32_t state) const {
    Route route;
    route.page = states[state].page;
    // Each state records the move on its parent's page that led to it, so walking up the parents
    // yields the steps from the end back to the start, which are then reversed.
    for (std::uint32_t s = state; parent[s] != kNone; s = parent[s])
        route.steps.push_back({states[parent[s]].page, via[s]});
    std::reverse(route.steps.begin(), route.steps.end());
    return route;
}

Route Exploration::routeToEnding(std::uint32_t state, int move) const {
    Route route = routeTo(state);
    route.steps.push_back({states[state].page, move});
    route.ending = true;
    return route;
}

Exploration explore(const Story& story, std::uint8_t cleared, std::size_t maxStates) {
    Exploration x;
    x.cleared = cleared;
    x.firstOnPage.fill(kNone);
    // Four slots per page: the arrow (move -1) maps to slot 0 and choices 0..2 to slots 1..3.
    x.firstEnding.assign(kPages * 4, kNone);
    x.flagMin.fill(255);
    x.flagMax.fill(0);

    State start;
    writeFlag(start.flags, kClearedFlag, cleared);
    StateSet seen;
    seen.findOrAdd(keyOf(start), 0);
    x.states.push_back(start);
    x.parent.push_back(kNone);
    x.via.push_back(kArrow);

    // Successor edges, kept to find the loops without an exit afterwards.
    std::vector<std::uint32_t> edgeStart{0};
    std::vector<std::uint32_t> edges;
    std::vector<bool> canStop;

    std::array<Move, kChoices> moves;
    for (std::uint32_t i = 0; i < x.states.size(); ++i) {
        // A copy, because pushing successors below may reallocate states.
        const State s = x.states[i];
        const int p = s.page;
        if (x.firstOnPage[p] == kNone)
            x.firstOnPage[p] = i;
        for (int f = 0; f < kFlagCount; ++f) {
            x.flagMin[f] = std::min(x.flagMin[f], s.flags[f]);
            x.flagMax[f] = std::max(x.flagMax[f], s.flags[f]);
        }
        for (int k = 0; k < kChoices; ++k) {
            if (choiceClosed(story, p, k, s.flags)) {
                if (x.choices[p][k].firstClosed == kNone)
                    x.choices[p][k].firstClosed = i;
            } else if (choiceTakable(story, p, k, s.flags) && x.choices[p][k].firstOpen == kNone) {
                x.choices[p][k].firstOpen = i;
            }
        }

        const int n = movesFrom(story, s, moves);
        bool stops = true;
        bool ends = false;
        for (int m = 0; m < n; ++m) {
            const Move& mv = moves[m];
            if (!mv.leads)
                continue;
            stops = false;
            if (mv.move != kArrow) {
                // Whether each effect was cut at 0 or 255, judged in the order the player applies
                // them.
                const ChoiceRule rule = story.rule(p, mv.move);
                // t is a scratch copy used only for the clamp counts; the successor's flags come
                // from movesFrom.
                FlagTable t = s.flags;
                const std::array<std::pair<int, std::uint8_t>, 2> fx{
                    {{rule.addFlag1, rule.addDelta1}, {rule.addFlag2, rule.addDelta2}}};
                for (int e = 0; e < 2; ++e) {
                    const std::uint8_t before = readFlag(t, fx[e].first);
                    const std::uint8_t after = ApplyDelta(before, fx[e].second);
                    writeFlag(t, fx[e].first, after);
                    EffectStats& st = x.effects[p][mv.move][e];
                    if (st.firstTaken == kNone)
                        st.firstTaken = i;
                    ++st.taken;
                    // Deltas are stored offset by kDeltaZero. If the flag moved less than asked,
                    // the effect was cut; for example, 250 with +10 rising only to 255 counts as
                    // clamped.
                    if (after - before != fx[e].second - kDeltaZero)
                        ++st.clamped;
                }
            }
            // Endings are not states and get no edge; they only make this state able to stop.
            if (mv.ending) {
                ends = true;
                std::uint32_t& first = x.firstEnding[p * 4 + mv.move + 1];
                if (first == kNone)
                    first = i;
                continue;
            }
            const auto next = static_cast<std::uint32_t>(x.states.size());
            const std::uint32_t found = seen.findOrAdd(keyOf(mv.to), next);
            // A state already known gets an edge but is not queued again, which keeps the search
            // finite and its routes shortest.
            if (found != kNone) {
                edges.push_back(found);
                continue;
            }
            // Past the bound the search stops; the caller falls back to an over-approximation.
            if (x.states.size() >= maxStates) {
                x.complete = false;
                return x;
            }
            edges.push_back(next);
            x.states.push_back(mv.to);
            x.parent.push_back(i);
            x.via.push_back(static_cast<std::int8_t>(mv.move));
        }
        // Closes this state's slice of edges, so edgeStart ends one longer than the state count,
        // as findLoops expects.
        edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
        // A state can stop if no move leads anywhere, which makes it a soft-lock, or if a move
        // shows the ending.
        canStop.push_back(stops || ends);
        if (stops)
            x.softLocks.push_back(i);
    }
    if (x.complete)
        x.loops = findLoops(x.states.size(), edgeStart, edges, canStop);
    return x;
}

} // namespace kest::check
