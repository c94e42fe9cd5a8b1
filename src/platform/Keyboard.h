#pragma once

#include <cstdint>

namespace sw {

// One key at a time, in the order typed: F1..F10 as 201..210, keys without a character as 0,
// Enter 13, Backspace 8, Tab 9, Esc 27, everything else as its code-page-437 code.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual std::uint8_t nextKey() = 0;  // waits for a key
};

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
