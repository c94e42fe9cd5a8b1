#pragma once

#include <string>
#include <string_view>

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
    // Whether a write may have to wait for the printer, known once the port is open. The printer
    // channel gathers lines only for a port whose writes never wait, so that while a printer
    // holds a line the screen names that line.
    virtual bool writesMayWait() const { return true; }
};

// The printer channel: every line ends in CR LF, and the printer line is 80 characters wide.
// Once 80 characters of code 32 or above stand on a line the channel itself ends it with CR LF;
// codes below 32 pass uncounted and a CR starts the count again. A printout starts with the first
// line sent and ends with endPrintout().
//
// For a port whose writes never wait, lines are gathered and handed over together at every
// present of the screen, before every wait for a key (flush()), when the gathering grows large
// and at the end of the printout; to any other port each line goes out as it is printed.
class Printer {
public:
    static constexpr int lineWidth = 80;
    static constexpr std::size_t gatherLimit = 64 * 1024;

    Printer(PrinterPort& port, Display& display);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The title of the printout that the next line starts, as a spooler lists it.
    void setTitle(std::string title) { title_ = std::move(title); }
    void printLine(std::string_view text);
    // Hands the gathered lines to the port. Lines that a failing port refused are dropped.
    void flush();
    // Flushes and closes the port; a close that fails after a failed flush is not reported.
    void endPrintout();

private:
    PrinterPort& port_;
    Display& display_;
    std::string title_ = "Stickerwrite";
    std::string pending_;
    bool open_ = false;
    bool flushing_ = false;
    int column_ = 0;
};

}  // namespace sw
