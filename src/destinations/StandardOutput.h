#pragma once

// Standard output as the commands write it: a listing, a dry run's bytes, pages sent to a pipe.
#include <string_view>

#include "model/Display.h"
#include "system/SystemCalls.h"

namespace sw {

// Writes the whole of `bytes` to standard output, waiting while a slow reader catches up (the
// display is told of the wait). A reader that went away (EPIPE: a pipe into head) ends the
// command quietly with the status a shell shows for SIGPIPE; any other error is a Failure.
void writeStandardOutput(SystemCalls& calls, std::string_view bytes, Display& display);

// A command's answer (--help, --version) the same way, through the real system calls, a wait for
// the reader acting only on a stop signal.
void writeAnswer(std::string_view text);

}  // namespace sw
