#pragma once

#include "core/story/ReaderState.h"

namespace kest {

// Entries 19..0 move to 20..1, highest first; entry 0 keeps its value.
void shiftHistory(PageHistory& history);
// shiftHistory, then entry 0 := the page left.
void pushHistory(PageHistory& history, PageNo left);
// An entry the backlog may step onto: any value up to 300 (301 is the empty mark).
bool holdsPage(PageNo entry);

} // namespace kest
