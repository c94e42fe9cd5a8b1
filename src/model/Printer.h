#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
    // Whether what was written stays printed when the printout is stopped part-way, known once
    // the port is open: a printer file or device keeps it, a spooler's job is cancelled and a
    // dry run prints nothing.
    virtual bool keepsWhatWasWritten() const { return false; }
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
    // Brings the screen up to the line being printed (counters kept as numbers meanwhile): run at
    // every flush, that is at every present and before every hand-over to the port. One hook at
    // a time; an empty one removes it.
    void setScreenHook(std::function<void()> hook) { screenHook_ = std::move(hook); }
    // Prints the text and ends the line; with endsLine false the text is a part of a longer line
    // whose rest comes with the next calls.
    void printLine(std::string_view text, bool endsLine = true);
    // The bytes the channel sends for a line of text: broken at the printer line, ended with CR
    // LF. A line printed many times is worked out once and printed with printLines.
    static std::string lineBytes(std::string_view text);
    // Whole lines one after another, each as lineBytes made it: to the port as one.
    void printLines(std::string_view bytes);
    // True once a printout has opened a port whose writes never wait: its lines are gathered, so
    // several lines printed as one show the same on screen as each on its own.
    bool gathers() const { return open_ && !mayWait_; }
    // Hands the gathered lines to the port. Lines that a failing port refused are dropped.
    void flush();
    // Flushes and closes the port; a close that fails after a failed flush is not reported.
    void endPrintout();
    // The bytes the port has taken so far, and those handed to the channel (taken or gathered).
    std::uint64_t bytesWritten() const { return written_; }
    std::uint64_t bytesHanded() const { return written_ + pending_.size(); }

private:
    // The lines gathered for the port; it keeps its room between flushes.
    struct Gathering {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0, capacity = 0;
        std::size_t size() const { return used; }
        bool empty() const { return used == 0; }
        void clear() { used = 0; }
        // `length` bytes more at the end, to be written there.
        char* room(std::size_t length) {
            if (used + length > capacity) return grow(length);
            used += length;
            return bytes.get() + used - length;
        }
        char* grow(std::size_t length);
        std::string_view view() const { return {bytes.get(), used}; }
    };
    char* room(std::size_t length) { return pending_.room(length); }
    void start();     // opens the port for the first line of a printout
    void handOver();  // after each line: to the port when due, and the screen now and then

    PrinterPort& port_;
    Display& display_;
    std::string title_ = "Stickerwrite";
    Gathering pending_;
    std::function<void()> screenHook_;
    bool open_ = false;
    bool mayWait_ = true;  // the open port's writesMayWait()
    int column_ = 0;       // where a line printed in parts stands on the printer line
    bool flushing_ = false;
    std::uint64_t written_ = 0;
};

}  // namespace sw
