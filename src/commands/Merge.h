#pragma once

#include <cstdio>
#include <string>

#include "commands/MergeOptions.h"
#include "labels/Sources.h"

namespace sw {
class Display;
class PrinterPort;
class SystemCalls;
}  // namespace sw

namespace sw::commands {

// A UsageError when the list's sheet on continuous stock is wider than the printer line.
void checkSheet(const MergeOptions& options, const labels::LayoutSource& source);

// The list in `bytes` through the printer channel to `port`, as the options and the layout say;
// warnings and errors of the addresses on `warnings`. Returns the status; a Failure or a
// UsageError for what ends the command.
int printList(SystemCalls& calls, const MergeOptions& options, const labels::LayoutSource& source, std::string bytes,
              PrinterPort& port, Display& display, std::FILE* warnings, bool showProgress);

}  // namespace sw::commands
