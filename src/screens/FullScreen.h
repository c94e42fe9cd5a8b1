#pragma once

// The full-screen program: start-up, then the screens until the user leaves.
#include "screens/Context.h"

namespace sw {

// Start-up alone: a fresh state, the configuration, a cleared screen and the welcome screen.
void startProgram(Context& c);
// Runs screens from `first` until the program ends.
void runScreens(Context& c, Screen first);
// Start-up and the screens on `platform`; `state` holds the run's label in memory, also after a
// failure has ended it.
void runProgram(const Platform& platform, ProgramState& state);

}  // namespace sw
