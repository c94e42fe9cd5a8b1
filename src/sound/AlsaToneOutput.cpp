#include "sound/AlsaToneOutput.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <type_traits>
#include <vector>

namespace sw {
namespace {

constexpr unsigned sampleRate = 22050;
constexpr unsigned latencyMicroseconds = 40000;
constexpr std::int16_t amplitude = 6000;

// The few ALSA calls the tones need, from the library loaded at run time: a machine without it
// still runs the program, and start-up does not pay for it.
struct Alsa {
    decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
    decltype(&snd_pcm_open) open = nullptr;
    decltype(&snd_pcm_set_params) setParams = nullptr;
    decltype(&snd_pcm_writei) writei = nullptr;
    decltype(&snd_pcm_recover) recover = nullptr;
    decltype(&snd_pcm_drain) drain = nullptr;
    decltype(&snd_pcm_prepare) prepare = nullptr;
    decltype(&snd_pcm_drop) drop = nullptr;
    decltype(&snd_pcm_close) close = nullptr;

    // True when the library and every call were found. The library stays loaded: ALSA keeps
    // state of its own that outlives a closed device.
    bool load() {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        auto find = [library](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            return function != nullptr;
        };
        return find(setErrorHandler, "snd_lib_error_set_handler") && find(open, "snd_pcm_open") &&
               find(setParams, "snd_pcm_set_params") && find(writei, "snd_pcm_writei") &&
               find(recover, "snd_pcm_recover") && find(drain, "snd_pcm_drain") &&
               find(prepare, "snd_pcm_prepare") && find(drop, "snd_pcm_drop") && find(close, "snd_pcm_close");
    }
};

Alsa alsa;

// ALSA reports its troubles on stderr, which is the user's terminal here: keep it quiet.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Loaded once for the whole program, whichever output asks first.
bool alsaLoaded() {
    static std::once_flag once;
    static bool loaded = false;
    std::call_once(once, [] { loaded = alsa.load(); });
    return loaded;
}

snd_pcm_t* openDevice() {
    if (!alsaLoaded()) return nullptr;
    alsa.setErrorHandler(quietAlsa);
    snd_pcm_t* pcm = nullptr;
    if (alsa.open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
    if (alsa.setParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, sampleRate, 1,
                       latencyMicroseconds) < 0) {
        alsa.close(pcm);
        return nullptr;
    }
    return pcm;
}

void play(snd_pcm_t* pcm, float hz, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<std::int16_t> samples(frames);
    const double halfPeriod = sampleRate / (2.0 * std::max(hz, 37.0f));
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = (static_cast<long>(static_cast<double>(i) / halfPeriod) % 2) ? -amplitude : amplitude;
    std::size_t done = 0;
    while (done < frames) {
        const snd_pcm_sframes_t written = alsa.writei(pcm, samples.data() + done, frames - done);
        if (written < 0) {
            if (alsa.recover(pcm, static_cast<int>(written), 1) < 0) return;
            continue;
        }
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

AlsaToneOutput::AlsaToneOutput() : worker_([this] { work(); }) {}

AlsaToneOutput::~AlsaToneOutput() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    worker_.join();
    if (auto* pcm = static_cast<snd_pcm_t*>(pcm_)) {
        alsa.drop(pcm);
        alsa.close(pcm);
    }
}

void AlsaToneOutput::openDeviceOnce() {
    std::call_once(opened_, [this] { pcm_ = openDevice(); });
}

bool AlsaToneOutput::audible() {
    openDeviceOnce();
    return pcm_ != nullptr;
}

void AlsaToneOutput::start(float hz, double seconds) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({hz, seconds});
    }
    wake_.notify_one();
}

void AlsaToneOutput::work() {
    bool tried = false;
    for (;;) {
        Request request{};
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            request = queue_.front();
            queue_.pop_front();
        }
        if (!tried) {
            openDeviceOnce();
            tried = true;
        }
        auto* pcm = static_cast<snd_pcm_t*>(pcm_);
        if (!pcm) continue;
        play(pcm, request.hz, request.seconds);
        bool idle = false;
        {
            std::lock_guard lock(mutex_);
            idle = queue_.empty();
        }
        if (idle) {
            alsa.drain(pcm);
            alsa.prepare(pcm);
        }
    }
}

}  // namespace sw
