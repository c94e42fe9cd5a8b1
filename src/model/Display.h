#pragma once

#include <functional>
#include <utility>

namespace sw {

// What the program tells the terminal at the points where it may block or keeps busy.
class Display {
public:
    virtual ~Display() = default;
    // About to wait (a key, a tone still sounding, a busy printer): show the screen now and act
    // on a pending stop signal.
    virtual void beforeWait() = 0;
    // Busy with long output: show the screen now and then, and act on a pending stop signal.
    virtual void duringOutput() = 0;

    // Run at every present, before the screen goes out: whatever the screen says has been sent
    // has then reached the printer. One hook at a time; an empty one removes it.
    void setPresentHook(std::function<void()> hook) { presentHook_ = std::move(hook); }

protected:
    void presenting() {
        if (presentHook_) presentHook_();
    }

private:
    std::function<void()> presentHook_;
};

}  // namespace sw
