/*
 * Real-time sleep for the core's Clock; zero or negative waits return at once.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace kest {

void RealClock::sleep(int milliseconds) {
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace kest
