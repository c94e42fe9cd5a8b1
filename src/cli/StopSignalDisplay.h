#pragma once

// The display of a command-line command, which has no screen to show: where a screen would be
// drawn or a wait shown, only a stop signal is acted on.
#include "model/Display.h"
#include "system/Signals.h"

namespace sw::cli {

// A wait for the printer, a slow file or a slow reader of standard output only acts on a stop
// signal.
class StopSignalDisplay : public Display {
public:
    void beforeWait() override { signals::actOnStop(); }
    void duringOutput() override { signals::actOnStop(); }
};

}  // namespace sw::cli
