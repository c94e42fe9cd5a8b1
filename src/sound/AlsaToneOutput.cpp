#include "sound/AlsaToneOutput.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "system/DynamicLibrary.h"
#include "system/Signals.h"

namespace sw {
namespace {

constexpr unsigned sampleRate = 22050;
constexpr unsigned latencyMicroseconds = 40000;
constexpr std::int16_t amplitude = 6000;

// The few ALSA calls the tones need, from the library loaded at run time: a machine without it
// still runs the program, and start-up does not pay for it. The library stays loaded once
// opened: ALSA keeps state of its own that outlives a closed device.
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

    static DynamicLibrary openLibrary() { return DynamicLibrary("libasound.so.2"); }
    bool lookUp(DynamicLibrary& library) {
        return library.find(setErrorHandler, "snd_lib_error_set_handler") && library.find(open, "snd_pcm_open") &&
               library.find(setParams, "snd_pcm_set_params") && library.find(writei, "snd_pcm_writei") &&
               library.find(recover, "snd_pcm_recover") && library.find(drain, "snd_pcm_drain") &&
               library.find(prepare, "snd_pcm_prepare") && library.find(drop, "snd_pcm_drop") &&
               library.find(close, "snd_pcm_close");
    }
};

// Loaded once for the whole program, whichever output asks first. Every call past openDevice
// is on a device it opened, so only with the library loaded.
const Alsa& alsa() { return LoadedLibrary<Alsa>::get().calls; }

// ALSA reports its troubles on stderr, which is the user's terminal here: keep it quiet.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_t* openDevice() {
    if (!LoadedLibrary<Alsa>::get().ok()) return nullptr;
    alsa().setErrorHandler(quietAlsa);
    snd_pcm_t* pcm = nullptr;
    if (alsa().open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
    if (alsa().setParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, sampleRate, 1,
                         latencyMicroseconds) < 0) {
        alsa().close(pcm);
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
        const snd_pcm_sframes_t written = alsa().writei(pcm, samples.data() + done, frames - done);
        if (written < 0) {
            if (alsa().recover(pcm, static_cast<int>(written), 1) < 0) return;
            continue;
        }
        done += static_cast<std::size_t>(written);
    }
}

}  // namespace

struct AlsaToneOutput::Worker {
    struct Request {
        float hz;
        double seconds;
    };
    void openDeviceOnce() {
        std::call_once(opened, [this] { pcm = openDevice(); });
    }
    void work();

    std::once_flag opened;
    void* pcm = nullptr;  // the device, once open; used by the worker alone after that
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Request> queue;
    bool stopping = false;
    bool done = false;
};

AlsaToneOutput::AlsaToneOutput() : worker_(std::make_shared<Worker>()) {
    thread_ = signals::startWorker([&] { return std::thread([worker = worker_] { worker->work(); }); });
}

AlsaToneOutput::~AlsaToneOutput() {
    std::unique_lock lock(worker_->mutex);
    worker_->stopping = true;
    worker_->queue.clear();
    worker_->wake.notify_one();
    // The last tone plays out within its length; a device stuck in the middle of one does not
    // hold the program at its end.
    if (!worker_->finished.wait_for(lock, std::chrono::seconds(1), [this] { return worker_->done; })) {
        lock.unlock();
        thread_.detach();
        return;
    }
    lock.unlock();
    thread_.join();
    if (auto* pcm = static_cast<snd_pcm_t*>(worker_->pcm)) {
        alsa().drop(pcm);
        alsa().close(pcm);
    }
}

bool AlsaToneOutput::audible() {
    worker_->openDeviceOnce();
    return worker_->pcm != nullptr;
}

void AlsaToneOutput::start(float hz, double seconds) {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->queue.push_back({hz, seconds});
    }
    worker_->wake.notify_one();
}

void AlsaToneOutput::Worker::work() {
    bool tried = false;
    for (;;) {
        Request request{};
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) break;
            request = queue.front();
            queue.pop_front();
        }
        if (!tried) {
            openDeviceOnce();
            tried = true;
        }
        auto* device = static_cast<snd_pcm_t*>(pcm);
        if (!device) continue;
        play(device, request.hz, request.seconds);
        bool idle = false;
        {
            std::lock_guard lock(mutex);
            idle = queue.empty();
        }
        if (idle) {
            alsa().drain(device);
            alsa().prepare(device);
        }
    }
    std::lock_guard lock(mutex);
    done = true;
    finished.notify_one();
}

}  // namespace sw
