#pragma once

namespace sw {

// Seconds on a steady clock. Tests replace it with a virtual clock whose sleeps only move time on.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual double now() = 0;
    virtual void sleepUntil(double time) = 0;
};

}  // namespace sw
