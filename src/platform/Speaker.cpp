#include "platform/Speaker.h"

#include "platform/Clock.h"
#include "platform/Display.h"

namespace sw {

void Speaker::tone(float hz, float ticks) {
    if (clock_.now() < soundingUntil_) {
        display_.beforeWait();
        clock_.sleepUntil(soundingUntil_);
    }
    const double seconds = ticks > 0 ? ticks / ticksPerSecond : 0.0;
    output_.start(hz, seconds);
    soundingUntil_ = clock_.now() + seconds;
}

void RecordedTones::start(float hz, double seconds) { tones.push_back({hz, seconds, clock_.now()}); }

}  // namespace sw
