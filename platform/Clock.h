#pragma once

#include <cstdint>
#include <vector>

namespace kest {

// The blocking pauses of the player go through a Clock, so tests run page changes without sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void sleep(int milliseconds) = 0;
};

// Blocks the calling thread for real.
class RealClock final : public Clock {
public:
    void sleep(int milliseconds) override;
};

// Records the pauses asked of it and returns at once.
class RecordingClock final : public Clock {
public:
    void sleep(int milliseconds) override { pauses.push_back(milliseconds); }
    std::int64_t total() const {
        std::int64_t sum = 0;
        for (int p : pauses)
            sum += p;
        return sum;
    }
    std::vector<int> pauses;
};

} // namespace kest
