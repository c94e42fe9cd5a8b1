#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "model/Printer.h"
#include "destinations/FilePrinterPort.h"

namespace sw {

class Display;

// Decides where each printout goes when it starts: to the printer file when it exists in the
// working directory, else to the spooler's default destination, else to a printer file made
// afresh. Nothing is asked of the spooler before a printout starts.
class ChoosingPrinterPort : public PrinterPort {
public:
    ChoosingPrinterPort(SystemCalls& calls, std::filesystem::path printerFile, Display& display)
        : file_(calls, printerFile, display), printerFile_(std::move(printerFile)) {}

    void open(const std::string& title) override;
    void write(std::string_view bytes) override { current_->write(bytes); }
    void close() override;
    bool writesMayWait() const override { return current_->writesMayWait(); }
    bool keepsWhatWasWritten() const override { return current_->keepsWhatWasWritten(); }

private:
    FilePrinterPort file_;
    std::filesystem::path printerFile_;
    std::unique_ptr<PrinterPort> spooler_;
    PrinterPort* current_ = &file_;
};

}  // namespace sw
