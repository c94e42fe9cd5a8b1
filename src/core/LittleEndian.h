#pragma once

#include <algorithm>
#include <cstdint>

namespace sw {

// The 16-bit signed little-endian integers both data files hold.
inline int readInt16(const std::uint8_t* bytes) { return static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8)); }

// A value beyond what 16 bits hold is stored as the nearest one they do.
inline void writeInt16(std::uint8_t* bytes, int value) {
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(value, -32768, 32767)));
    bytes[0] = static_cast<std::uint8_t>(bits & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(bits >> 8);
}

}  // namespace sw
