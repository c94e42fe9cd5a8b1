#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

class Display;

// Where the bytes of a printout go. open() is called when a printout starts, with the title a
// spooler shows for it; close() when it ends.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    virtual void open(const std::string& title) = 0;
    virtual void write(std::string_view bytes) = 0;
    virtual void close() = 0;
};

// The printer file in the working directory, appended to: a regular file, a FIFO, or a link to a
// printer device. A write that would block (a busy device, a FIFO not yet read) is a wait: the
// screen is shown while the printer catches up.
class FilePrinterPort : public PrinterPort {
public:
    FilePrinterPort(std::filesystem::path path, Display& display) : path_(std::move(path)), display_(display) {}
    ~FilePrinterPort() override;
    void open(const std::string& title) override;
    void write(std::string_view bytes) override;
    void close() override;

private:
    [[noreturn]] void fail(const std::string& what, int errorNumber) const;
    std::filesystem::path path_;
    Display& display_;
    int fd_ = -1;
};

// A PrinterPort for tests: it keeps every byte, counts the printouts and keeps their titles.
class CapturedPrinterPort : public PrinterPort {
public:
    void open(const std::string& title) override {
        ++printouts;
        titles.push_back(title);
    }
    void write(std::string_view bytes) override { received += bytes; }
    void close() override {}
    std::string received;
    int printouts = 0;
    std::vector<std::string> titles;
};

// The printer channel: every line ends in CR LF, and the printer line is 80 characters wide.
// Once 80 characters of code 32 or above stand on a line the channel itself ends it with CR LF;
// codes below 32 pass uncounted and a CR starts the count again. A printout starts with the first
// line sent and ends with endPrintout().
class Printer {
public:
    static constexpr int lineWidth = 80;

    Printer(PrinterPort& port, Display& display) : port_(port), display_(display) {}
    // The title of the printout that the next line starts, as a spooler lists it.
    void setTitle(std::string title) { title_ = std::move(title); }
    void printLine(std::string_view text);
    void endPrintout();

private:
    PrinterPort& port_;
    Display& display_;
    std::string title_ = "Stickerwrite";
    bool open_ = false;
    int column_ = 0;
};

}  // namespace sw
