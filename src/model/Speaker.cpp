#include "model/Speaker.h"

#include <cstdlib>
#include <cstring>

#include "model/Clock.h"
#include "model/Display.h"

namespace sw {

SoundChoice chooseSound(const char* setting, bool overSsh) {
    if (setting) {
        if (std::strcmp(setting, "alsa") == 0) return SoundChoice::alsa;
        if (std::strcmp(setting, "bell") == 0) return SoundChoice::bell;
        if (std::strcmp(setting, "off") == 0) return SoundChoice::off;
    }
    return overSsh ? SoundChoice::bell : SoundChoice::alsa;
}

SoundChoice chooseSoundFromEnvironment() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return chooseSound(std::getenv("STICKERWRITE_SOUND"), set("SSH_CONNECTION") || set("SSH_TTY"));
}

void Speaker::tone(float hz, float ticks) {
    while (clock_.now() < soundingUntil_) {  // a sleep cut short by Ctrl+Z goes on once the program is back
        display_.beforeWait();
        clock_.sleepUntil(soundingUntil_);
    }
    const double seconds = ticks > 0 ? ticks / ticksPerSecond : 0.0;
    output_.start(hz, seconds);
    soundingUntil_ = clock_.now() + seconds;
}

Speaker::Sound::Sound(Speaker& speaker) : speaker_(speaker) {
    if (speaker_.soundDepth_++ == 0 && speaker_.bell_ && !speaker_.output_.audible()) speaker_.bell_->ring();
}

}  // namespace sw
