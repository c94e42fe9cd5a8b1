#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "model/Printer.h"
#include "system/Descriptor.h"

namespace sw {

// Writes the whole of `bytes` to fd, through `calls`. A write that would block is a
// wait: the display is shown and the file waited on, a stop signal acted on. Gives the errno of a
// write that failed, 0 when every byte went out.
int writeWaiting(SystemCalls& calls, int fd, std::string_view bytes, Display& display);

// The printer file in the working directory, appended to: a regular file, a FIFO, or a link to a
// printer device. A write that would block (a busy device, a FIFO not yet read) is a wait: the
// screen is shown while the printer catches up.
class FilePrinterPort : public PrinterPort {
public:
    FilePrinterPort(SystemCalls& calls, std::filesystem::path path, Display& display)
        : calls_(calls), path_(std::move(path)), display_(display) {}
    void open(const std::string& title) override;
    void write(std::string_view bytes) override;
    void close() override;
    // Only a regular file never keeps a write waiting.
    bool writesMayWait() const override { return mayWait_; }
    bool keepsWhatWasWritten() const override { return true; }

private:
    [[noreturn]] void fail(const std::string& what, int errorNumber) const;
    SystemCalls& calls_;
    std::filesystem::path path_;
    Display& display_;
    Descriptor fd_;
    bool mayWait_ = true;
};

}  // namespace sw
