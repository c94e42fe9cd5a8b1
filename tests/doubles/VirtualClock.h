#pragma once

#include "model/Clock.h"

namespace sw {

// A clock for tests: time stands still but for sleeps, which move it on at once, and advance().
class VirtualClock : public Clock {
public:
    double now() override { return time_; }
    void sleepUntil(double time) override {
        if (time > time_) time_ = time;
    }
    void advance(double seconds) { time_ += seconds; }

private:
    double time_ = 0;
};

}  // namespace sw
