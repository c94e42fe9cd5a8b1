#pragma once

// How every command-line command ends: one failure type, sw::Failure, carries the status and the
// message, and runCommand is the one place that turns it into the exit.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "cli/Options.h"
#include "model/Failure.h"

namespace sw::cli {

inline constexpr int usageStatus = 2;
// 128 + SIGPIPE: what a filter's shell shows when the reader of its output went away.
inline constexpr int readerGoneStatus = 141;

// A mistake in how the command was called: the message, then the command's usage.
struct UsageError : Failure {
    explicit UsageError(const std::string& message) : Failure(message, usageStatus) {}
};

// Standard output has no reader any more (a pipe into head): the command ends quietly.
inline Failure readerGone() { return Failure("", readerGoneStatus); }

// Writes what ended a program on stderr and gives its exit status: a usage mistake as
// "stickerwrite NAME: message" and the usage (`command` may be null for the program itself), a
// stop signal by its name (128 + its number), every other failure as "stickerwrite: message".
// Text from outside in a message is shown escaped.
int report(std::exception_ptr ended, const Command* command);

// A command, from its table to its exit status: the signal handlers installed, the options parsed,
// --help answered through `answer` (which throws a Failure where the text cannot be written), then
// `body`; whatever it throws is reported here, and a stop signal then ends the program by that
// signal, also one that arrived as `body` returned. SIGQUIT is a stop here. argv[0] is the
// command's name.
int runCommand(const Command& command, int argc, char** argv, const std::function<void(std::string_view)>& answer,
               const std::function<int(const Parsed&)>& body);

}  // namespace sw::cli
