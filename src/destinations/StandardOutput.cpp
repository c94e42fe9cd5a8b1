/*
 * Hands the bytes to writeWaiting and turns the errno it returns into an exception, so a normal
 * return means that no error was reported.
 */
#include "destinations/StandardOutput.h"

#include <unistd.h>

#include <cerrno>

#include "cli/Exit.h"
#include "cli/StopSignalDisplay.h"
#include "destinations/FilePrinterPort.h"
#include "model/Failure.h"

namespace sw {

void writeStandardOutput(SystemCalls& calls, std::string_view bytes, Display& display) {
    const int error = writeWaiting(calls, STDOUT_FILENO, bytes, display);
    // Tested first because EPIPE is nonzero too and would otherwise become a Failure.
    if (error == EPIPE) throw cli::readerGone();
    if (error != 0) throw Failure(systemError("write", "standard output", error));
}

void writeAnswer(std::string_view text) {
    SystemCalls calls;
    cli::StopSignalDisplay display;
    writeStandardOutput(calls, text, display);
}

}  // namespace sw
