#include "destinations/ChoosingPrinterPort.h"

#include "destinations/CupsPrinterPort.h"

namespace sw {

void ChoosingPrinterPort::open(const std::string& title) {
    spooler_.reset();
    current_ = &file_;
    std::error_code ignored;
    // A link counts even when what it points to is missing: the user chose the file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(printerFile_, ignored))) {
        spooler_ = CupsPrinterPort::defaultDestination();
        if (spooler_) current_ = spooler_.get();
    }
    current_->open(title);
}

void ChoosingPrinterPort::close() {
    current_->close();
    spooler_.reset();
    current_ = &file_;
}

}  // namespace sw
