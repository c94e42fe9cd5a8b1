#include "platform/AlsaToneOutput.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sw {
namespace {

constexpr unsigned sampleRate = 22050;
constexpr unsigned latencyMicroseconds = 40000;
constexpr std::int16_t amplitude = 6000;

// ALSA reports its troubles on stderr, which is the user's terminal here: keep it quiet.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_t* openDevice() {
    snd_lib_error_set_handler(quietAlsa);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, sampleRate, 1,
                           latencyMicroseconds) < 0) {
        snd_pcm_close(pcm);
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
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples.data() + done, frames - done);
        if (written < 0) {
            if (snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) return;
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
}

void AlsaToneOutput::start(float hz, double seconds) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({hz, seconds});
    }
    wake_.notify_one();
}

void AlsaToneOutput::work() {
    snd_pcm_t* pcm = nullptr;
    bool triedDevice = false;
    for (;;) {
        Request request{};
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            request = queue_.front();
            queue_.pop_front();
        }
        if (!triedDevice) {
            pcm = openDevice();
            triedDevice = true;
        }
        if (!pcm) continue;
        play(pcm, request.hz, request.seconds);
        bool idle = false;
        {
            std::lock_guard lock(mutex_);
            idle = queue_.empty();
        }
        if (idle) {
            snd_pcm_drain(pcm);
            snd_pcm_prepare(pcm);
        }
    }
    if (pcm) {
        snd_pcm_drop(pcm);
        snd_pcm_close(pcm);
    }
}

}  // namespace sw
