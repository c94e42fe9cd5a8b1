#pragma once

#include <string>
#include <string_view>

namespace sw {

// How the program writes a number on screen: a blank or a minus sign, the digits, one blank.
// Up to seven significant digits are shown as they are; beyond that the exponent form is used.
std::string formatNumber(float value);

// The number a text begins with, after leading blanks; 0 when it does not begin with one.
float numericValue(std::string_view text);

// Nearest whole number, halves away from zero (20.5 -> 21, -2.5 -> -3), clamped to int.
int roundHalfAway(float value);

}  // namespace sw
