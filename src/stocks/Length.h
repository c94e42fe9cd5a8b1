#pragma once

// Lengths as the template files write them, and numbers written without the locale's decimal
// comma (a media name or a listing must read the same in every locale).
#include <optional>
#include <string>
#include <string_view>

namespace sw::stocks {

inline constexpr double pointsPerInch = 72.0;
inline constexpr double pointsPerMillimetre = 72.0 / 25.4;

// "2.625in", "3.2mm", "1cm", "1pc", "9pt" or a bare "181.4" (points), in points; nothing for
// anything else.
std::optional<double> parseLength(std::string_view text);

// The number with at most `decimals` decimals, trailing zeros and point dropped: 8.5, 11, 27.9.
std::string trimmed(double value, int decimals);

// The number with exactly `decimals` decimals: 66.7, 25.4.
std::string fixed(double value, int decimals);

// A self-describing media name for a size no standard name has, the shorter side first, in
// inches when both sides are whole sixteenths of an inch, else in millimetres:
// "custom_28x89mm_28x89mm", "custom_4x6in_4x6in".
std::string customMedia(double width, double height);

}  // namespace sw::stocks
