#pragma once

// Every state (page, flags) a reader can reach from "始める", found breadth first, so that the
// parent chain of a state is a shortest sequence of moves that reproduces it.

#include "core/reading/FlagRules.h"
#include "core/story/Story.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kest::check {

inline constexpr int kArrow = -1; // a move by the forward arrow; 0..2 are choices
inline constexpr std::uint32_t kNone = 0xFFFFFFFFu;
inline constexpr std::size_t kDefaultMaxStates = 2'000'000;

struct State {
    int page = 0;
    FlagTable flags{};
};

// One move of a route: on `page`, the forward arrow or choice `move`.
struct Step {
    int page = 0;
    int move = kArrow;
};

struct Route {
    std::vector<Step> steps; // from page 0
    int page = 0;            // where the route ends; meaningless when ending is set
    bool ending = false;     // the last step shows the ending screen
};

struct ChoiceStats {
    std::uint32_t firstOpen = kNone;   // first state (shortest route) where the choice is takable
    std::uint32_t firstClosed = kNone; // first state where it is active, conditioned and closed
};

// One flag effect of one choice, over every time the choice is taken.
struct EffectStats {
    std::uint64_t taken = 0;
    std::uint64_t clamped = 0;
    std::uint32_t firstTaken = kNone;
};

struct Exploration {
    std::uint8_t cleared = 0;
    bool complete = true; // false when the state bound stopped the search
    std::vector<State> states;
    std::vector<std::uint32_t> parent; // kNone for the start
    std::vector<std::int8_t> via;      // the move on the parent's page that led here

    std::array<std::uint32_t, kPages> firstOnPage{}; // kNone: never reached
    std::array<std::array<ChoiceStats, kChoices>, kPages> choices{};
    std::array<std::array<std::array<EffectStats, 2>, kChoices>, kPages> effects{};
    // Endings by the state they are reached from; index page * 4 + move + 1.
    std::vector<std::uint32_t> firstEnding; // size kPages * 4
    std::vector<std::uint32_t> softLocks;   // every state without a move that leads anywhere
    std::vector<std::uint32_t> loops;       // states that can never reach an ending nor a soft-lock
    std::array<std::uint8_t, kFlagCount> flagMin{};
    std::array<std::uint8_t, kFlagCount> flagMax{};

    Route routeTo(std::uint32_t state) const;
    // The route to `state` followed by one more move that shows the ending.
    Route routeToEnding(std::uint32_t state, int move) const;
    std::uint32_t ending(int page, int move) const { return firstEnding[page * 4 + move + 1]; }
};

// The moves the player offers in a state: the forward arrow when the page has no active choice,
// otherwise every takable choice. A choice whose target is no page does nothing (target stays
// kNone and ending false).
struct Move {
    int move = kArrow;
    bool ending = false;
    bool leads = false; // to another state or the ending
    State to;
};
int movesFrom(const Story& story, const State& state, std::array<Move, kChoices>& out);

Exploration explore(const Story& story, std::uint8_t cleared, std::size_t maxStates);

} // namespace kest::check
