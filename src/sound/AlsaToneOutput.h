#pragma once

#include <memory>
#include <thread>

#include "model/Speaker.h"

namespace sw {

// Square waves on the default ALSA device, made by a worker thread so that the program's thread
// never waits on audio. The ALSA library is loaded, and the device opened, when a tone is first
// needed; where either fails, the tones are silent and the Speaker keeps the timing. Signals are
// never handled on the worker: it runs with all of them blocked.
class AlsaToneOutput : public ToneOutput {
public:
    AlsaToneOutput();
    ~AlsaToneOutput() override;
    AlsaToneOutput(const AlsaToneOutput&) = delete;
    AlsaToneOutput& operator=(const AlsaToneOutput&) = delete;

    void start(float hz, double seconds) override;
    bool audible() override;

private:
    // What the program's thread shares with the worker, kept alive by both: a worker held for
    // ever by a device that takes no more samples is left behind when the output goes.
    struct Worker;
    std::shared_ptr<Worker> worker_;
    std::thread thread_;
};

}  // namespace sw
