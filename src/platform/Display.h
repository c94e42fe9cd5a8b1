#pragma once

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
};

}  // namespace sw
