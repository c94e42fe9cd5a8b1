#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/Speaker.h"

namespace sw {

// Square waves on the default ALSA device, made by a worker thread so that the program's thread
// never waits on audio. Where no device opens, the tones are silent; the Speaker keeps the timing.
class AlsaToneOutput : public ToneOutput {
public:
    AlsaToneOutput();
    ~AlsaToneOutput() override;
    AlsaToneOutput(const AlsaToneOutput&) = delete;
    AlsaToneOutput& operator=(const AlsaToneOutput&) = delete;

    void start(float hz, double seconds) override;

private:
    struct Request {
        float hz;
        double seconds;
    };
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace sw
