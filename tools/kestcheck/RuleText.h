#pragma once

// Conditions and effects of a choice in words, for messages and the story map.

#include "core/story/Story.h"

#include <QString>

namespace kest::check {

QString signedText(int delta);                 // "+10", "-5"
QString conditionText(const ChoiceRule& rule); // "flag 3 >= 10, flag 4 <= 2", or "" when none
QString effectText(const ChoiceRule& rule);    // "flag 1 +10, flag 4 := 7", or "" when none

} // namespace kest::check
