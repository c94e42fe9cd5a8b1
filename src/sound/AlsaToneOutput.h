#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "model/Speaker.h"

namespace sw {

// Square waves on the default ALSA device, made by a worker thread so that the program's thread
// never waits on audio. The ALSA library is loaded, and the device opened, when a tone is first
// needed; where either fails, the tones are silent and the Speaker keeps the timing.
class AlsaToneOutput : public ToneOutput {
public:
    AlsaToneOutput();
    ~AlsaToneOutput() override;
    AlsaToneOutput(const AlsaToneOutput&) = delete;
    AlsaToneOutput& operator=(const AlsaToneOutput&) = delete;

    void start(float hz, double seconds) override;
    bool audible() override;

private:
    struct Request {
        float hz;
        double seconds;
    };
    void work();
    void openDeviceOnce();

    std::once_flag opened_;
    void* pcm_ = nullptr;  // the device, once open; used by the worker alone after that
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace sw
