#pragma once

namespace sw {

// Seconds on a steady clock. Tests replace it with a virtual clock whose sleeps only move time on.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() = 0;
    virtual void sleepUntil(double time) = 0;
};

class SystemClock : public Clock {
public:
    double now() override;
    void sleepUntil(double time) override;
};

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
