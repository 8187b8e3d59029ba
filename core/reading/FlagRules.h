#pragma once

#include "core/story/ReaderState.h"
#include "core/story/Story.h"

#include <cstdint>

namespace kest {

// value + (storedDelta - 128), clamped to a byte.
std::uint8_t ApplyDelta(std::uint8_t value, std::uint8_t storedDelta);

// Flag numbers come from story bytes, which may name flags the table does not have: such a flag
// reads as 0 and a write to it is dropped.
std::uint8_t readFlag(const FlagTable& flags, int flag);
void writeFlag(FlagTable& flags, int flag, std::uint8_t value);

// A page on which a choice can stand (0..300), and a branch target the player can follow
// (0..301, 301 meaning page 0).
bool isPage(int page);
bool isBranchTarget(int target);

// Choice k of page p, judged against the flags. A page outside the story has no choices.
bool choiceActive(const Story& story, int page, int k);
bool choiceOpen(const ChoiceRule& rule, const FlagTable& flags);
// Active, conditioned and not open: the line is blanked in reading state.
bool choiceClosed(const Story& story, int page, int k, const FlagTable& flags);
// Active and either unconditioned or open: a left press takes it.
bool choiceTakable(const Story& story, int page, int k, const FlagTable& flags);

// The flag changes of taking a choice: both effects in turn, each clamped, then for an
// unconditioned choice the direct setting flags[minValue] := maxValue.
void applyChoiceEffects(FlagTable& flags, const ChoiceRule& rule);

} // namespace kest
