#pragma once

#include "core/reading/Services.h"

namespace kest {

// Waits for real, blocking the calling thread.
class RealClock final : public Clock {
public:
    void sleep(int milliseconds) override;
};

} // namespace kest
