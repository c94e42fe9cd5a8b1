#pragma once

#include <vector>

#include "model/Clock.h"
#include "model/Speaker.h"

namespace sw {

// A ToneOutput for tests: it keeps what was played and when it started.
class RecordedTones : public ToneOutput {
public:
    struct Tone {
        float hz;
        double seconds;
        double startedAt;
    };
    explicit RecordedTones(Clock& clock) : clock_(clock) {}
    void start(float hz, double seconds) override { tones.push_back({hz, seconds, clock_.now()}); }
    bool audible() override { return heard; }
    std::vector<Tone> tones;
    bool heard = true;

private:
    Clock& clock_;
};

}  // namespace sw
