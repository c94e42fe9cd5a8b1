#include "model/Printer.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "model/Display.h"

namespace sw {
namespace {

// How many of the first `limit` characters come before the first control code (below 32).
std::size_t printableRun(const char* text, std::size_t limit) {
    std::size_t run = 0;
#ifdef __SSE2__
    // Sixteen at a time, the last sixteen overlapping those already seen: the test labels a
    // million times take half the time of a byte at a time.
    if (limit >= 16) {
        const __m128i lastControl = _mm_set1_epi8(31);
        auto controls = [&](std::size_t at) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(chunk, lastControl), chunk)));
        };
        for (; run + 16 <= limit; run += 16)
            if (const unsigned found = controls(run)) return run + static_cast<std::size_t>(__builtin_ctz(found));
        if (run == limit) return run;
        const unsigned found = controls(limit - 16);
        return found ? limit - 16 + static_cast<std::size_t>(__builtin_ctz(found)) : limit;
    }
#endif
    while (run < limit && static_cast<unsigned char>(text[run]) >= 32) ++run;
    return run;
}

// The bytes of text on a printer line that stands at `column`: broken at the line's width, a
// control code passed on uncounted (a CR goes back to the line's start).
void appendLineBytes(std::string& bytes, std::string_view text, int& column) {
    while (!text.empty()) {
        // The run of printable characters that still fits on the printer line goes in whole.
        const std::size_t space = static_cast<std::size_t>(Printer::lineWidth - column);
        const std::size_t run = printableRun(text.data(), text.size() < space ? text.size() : space);
        bytes.append(text.data(), run);
        text.remove_prefix(run);
        column += static_cast<int>(run);
        if (column == Printer::lineWidth) {
            bytes += "\r\n";
            column = 0;
        } else if (!text.empty()) {
            if (text.front() == '\r') column = 0;
            bytes += text.front();
            text.remove_prefix(1);
        }
    }
}

}  // namespace

Printer::Printer(PrinterPort& port, Display& display) : port_(port), display_(display) {
    display_.setPresentHook([this] { flush(); });
}

Printer::~Printer() { display_.setPresentHook({}); }

void Printer::printLine(std::string_view text, bool endsLine) {
    start();
    // The usual line fits on the printer line and holds no control code: the text and CR LF.
    if (endsLine && column_ == 0 && text.size() < static_cast<std::size_t>(lineWidth) &&
        printableRun(text.data(), text.size()) == text.size()) {
        char* at = room(text.size() + 2);
        std::memcpy(at, text.data(), text.size());
        at[text.size()] = '\r';
        at[text.size() + 1] = '\n';
    } else {
        std::string bytes;
        appendLineBytes(bytes, text, column_);
        if (endsLine) {
            bytes += "\r\n";
            column_ = 0;
        }
        std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    }
    handOver();
}

void Printer::printLines(std::string_view bytes) {
    start();
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    handOver();
}

std::string Printer::lineBytes(std::string_view text) {
    std::string bytes;
    int column = 0;
    appendLineBytes(bytes, text, column);
    return bytes + "\r\n";
}

void Printer::start() {
    if (open_) return;
    port_.open(title_);
    open_ = true;
    mayWait_ = port_.writesMayWait();
    column_ = 0;
}

void Printer::handOver() {
    // A port that may wait gets the line now: if the printer holds it, the port shows the screen
    // as it stands, with this line's counters, while it waits.
    if (mayWait_ || pending_.size() >= gatherLimit) flush();
    display_.duringOutput();
}

char* Printer::Gathering::grow(std::size_t length) {
    // Room at once for a whole gathering and the line that ends it: it is never copied on the way.
    const std::size_t wanted = std::max(used + length, std::max(2 * capacity, gatherLimit + 16 * 1024));
    std::unique_ptr<char[]> larger(new char[wanted]);
    if (used > 0) std::memcpy(larger.get(), bytes.get(), used);
    bytes = std::move(larger);
    capacity = wanted;
    used += length;
    return bytes.get() + used - length;
}

void Printer::flush() {
    if (screenHook_) screenHook_();
    // A port that waits shows the screen, and a present flushes: nothing is to be sent twice.
    if (flushing_ || pending_.empty()) return;
    flushing_ = true;
    try {
        port_.write(pending_.view());
    } catch (...) {
        flushing_ = false;
        pending_.clear();
        throw;
    }
    flushing_ = false;
    written_ += pending_.size();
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
