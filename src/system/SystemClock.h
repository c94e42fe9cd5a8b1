#pragma once

#include "model/Clock.h"

namespace sw {

// The machine's steady clock; its sleeps are real, and a stop signal ends them.
class SystemClock : public Clock {
public:
    double now() override;
    void sleepUntil(double time) override;
};

}  // namespace sw
