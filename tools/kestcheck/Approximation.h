#pragma once

// A sound over-approximation for stories whose state set is too large to list: per page, the
// range each flag can take there. A condition counts as possibly passing when the range overlaps
// it, so whatever this says cannot happen truly cannot; what it says may happen perhaps can.

#include "tools/kestcheck/Exploration.h"

namespace kest::check {

struct Interval {
    int lo = 256; // empty while lo > hi
    int hi = -1;
    bool empty() const { return lo > hi; }
};

using FlagBox = std::array<Interval, kFlagCount>;

struct Approximation {
    std::array<bool, kPages> reached{};
    std::array<FlagBox, kPages> boxes{};
    std::array<std::array<bool, kChoices>, kPages> mayOpen{};
    std::array<std::array<bool, kChoices>, kPages> mayClose{};
    std::array<std::array<std::array<bool, 2>, kChoices>, kPages> mayTake{};
    std::array<std::array<std::array<bool, 2>, kChoices>, kPages> mayChangeFully{};
    std::array<bool, kPages * 4> mayEnd{}; // page * 4 + move + 1
    std::array<bool, kPages> maySoftLock{};
    FlagBox range{}; // over every reached page
};

Approximation approximate(const Story& story, std::uint8_t cleared);

} // namespace kest::check
