#include "model/Printer.h"

#include <cstdint>
#include <cstring>

#include "model/Display.h"

namespace sw {

Printer::Printer(PrinterPort& port, Display& display) : port_(port), display_(display) {
    display_.setPresentHook([this] { flush(); });
}

Printer::~Printer() { display_.setPresentHook({}); }

void Printer::printLine(std::string_view text) {
    if (!open_) {
        port_.open(title_);
        open_ = true;
        column_ = 0;
    }
    while (!text.empty()) {
        // The run of printable characters that still fits on the printer line goes in whole.
        const std::size_t room = static_cast<std::size_t>(lineWidth - column_);
        const std::size_t limit = text.size() < room ? text.size() : room;
        std::size_t run = 0;
        // Eight characters at a time while none of them is a control code.
        constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        for (std::uint64_t chunk; run + 8 <= limit; run += 8) {
            std::memcpy(&chunk, text.data() + run, 8);
            if (((chunk - 32 * ones) & ~chunk & highs) != 0) break;
        }
        while (run < limit && static_cast<unsigned char>(text[run]) >= 32) ++run;
        pending_.append(text.data(), run);
        text.remove_prefix(run);
        column_ += static_cast<int>(run);
        if (column_ == lineWidth) {
            pending_ += "\r\n";
            column_ = 0;
        } else if (!text.empty()) {  // a control code, passed on uncounted
            if (text.front() == '\r') column_ = 0;
            pending_ += text.front();
            text.remove_prefix(1);
        }
    }
    pending_ += "\r\n";
    column_ = 0;
    // A port that may wait gets the line now: if the printer holds it, the port shows the screen
    // as it stands, with this line's counters, while it waits.
    if (port_.writesMayWait() || pending_.size() >= gatherLimit) flush();
    display_.duringOutput();
}

void Printer::flush() {
    // A port that waits shows the screen, and a present flushes: nothing is to be sent twice.
    if (flushing_ || pending_.empty()) return;
    flushing_ = true;
    try {
        port_.write(pending_);
    } catch (...) {
        flushing_ = false;
        pending_.clear();
        throw;
    }
    flushing_ = false;
    pending_.clear();  // keeps its room for the next lines
}

void Printer::endPrintout() {
    if (!open_) return;
    open_ = false;
    try {
        flush();
    } catch (...) {
        try {
            port_.close();
        } catch (...) {
        }
        throw;
    }
    port_.close();
}

}  // namespace sw
