/*
 * Keeps the backlog as a fixed array: entry 0 holds the newest page left, and each push drops the
 * last entry.
 */
#include "core/reading/PageHistory.h"

namespace kest {

void shiftHistory(PageHistory& history) {
    // Copying from the top down moves each entry before it is overwritten.
    for (int i = kHistoryLength - 2; i >= 0; --i)
        history[i + 1] = history[i];
}

void pushHistory(PageHistory& history, PageNo left) {
    shiftHistory(history);
    history[0] = left;
}

bool holdsPage(PageNo entry) {
    return entry <= kBranchEnding;
}

} // namespace kest
