#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Printer.h"

namespace sw {

// A PrinterPort for tests: it keeps every byte, counts the printouts and keeps their titles.
class CapturedPrinterPort : public PrinterPort {
public:
    void open(const std::string& title) override {
        ++printouts;
        titles.push_back(title);
    }
    void write(std::string_view bytes) override {
        if (onWrite) onWrite(bytes);
        received += bytes;
        ++writes;
    }
    void close() override {}
    bool writesMayWait() const override { return mayWait; }
    std::string received;
    int printouts = 0;
    int writes = 0;
    bool mayWait = true;  // false: a port like a regular file, whose lines the channel gathers
    std::function<void(std::string_view)> onWrite;  // sees each write before it is kept
    std::vector<std::string> titles;
};

}  // namespace sw
