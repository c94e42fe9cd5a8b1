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

}  // namespace sw
