#pragma once

#include <vector>

namespace sw {

class Clock;
class Display;

// Makes the sound of a tone; returns at once while it sounds.
class ToneOutput {
public:
    virtual ~ToneOutput() = default;
    virtual void start(float hz, double seconds) = 0;
};

// The PC speaker's timing: a tone waits until the one still sounding has ended, starts, and
// returns at once, so the last tone sounds on while the program goes on.
class Speaker {
public:
    static constexpr double ticksPerSecond = 18.2;

    Speaker(Clock& clock, ToneOutput& output, Display& display)
        : clock_(clock), output_(output), display_(display) {}

    void tone(float hz, float ticks);

private:
    Clock& clock_;
    ToneOutput& output_;
    Display& display_;
    double soundingUntil_ = 0;
};

// A ToneOutput for tests: it keeps what was played and when it started.
class RecordedTones : public ToneOutput {
public:
    struct Tone {
        float hz;
        double seconds;
        double startedAt;
    };
    explicit RecordedTones(Clock& clock) : clock_(clock) {}
    void start(float hz, double seconds) override;
    std::vector<Tone> tones;

private:
    Clock& clock_;
};

}  // namespace sw
