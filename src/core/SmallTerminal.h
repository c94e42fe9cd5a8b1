#pragma once

#include <string>
#include <vector>

namespace sw {

// What a terminal of `width` x `height` shows while it is smaller than the program's screen:
// the longest form of the notice whose words, wrapped to the width, fit in the height; at
// sizes where none does, as much of the shortest as fits.
std::vector<std::string> smallTerminalNotice(int width, int height);

}  // namespace sw
