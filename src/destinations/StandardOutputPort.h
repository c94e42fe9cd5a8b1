#pragma once

// The destinations of a command's printout on continuous stock: the printer as the full-screen
// program chooses it, or standard output for a dry run.
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>

#include "destinations/ShownBytes.h"
#include "destinations/StandardOutput.h"
#include "model/Display.h"
#include "model/Printer.h"

namespace sw {

// The dry run's printer: standard output, whatever it is; on a terminal with its control bytes
// shown escaped, so that a saved label cannot retitle or clear the user's terminal.
class StandardOutputPort : public PrinterPort {
public:
    StandardOutputPort(SystemCalls& calls, Display& display)
        : calls_(calls), display_(display), terminal_(isatty(STDOUT_FILENO) == 1) {}
    void open(const std::string&) override {}
    void close() override {
        if (terminal_) put(shown_.finish());
    }
    bool writesMayWait() const override { return false; }
    void write(std::string_view bytes) override {
        if (terminal_) put(shown_.add(bytes));
        else put(bytes);
    }

private:
    void put(std::string_view bytes) { writeStandardOutput(calls_, bytes, display_); }
    SystemCalls& calls_;
    Display& display_;
    bool terminal_;
    ShownBytes shown_;
};

// Standard output for a dry run; else the printer file STKRWRIT.PRN when it is there, the
// spooler's default destination, or a printer file made afresh, chosen as each printout starts.
std::unique_ptr<PrinterPort> commandPrinterPort(SystemCalls& calls, bool dryRun, Display& display);

}  // namespace sw
