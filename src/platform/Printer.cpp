#include "platform/Printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <memory>
#include <chrono>
#include <thread>

#include "platform/Failure.h"
#include "platform/Display.h"
#include "platform/SystemCalls.h"

namespace sw {
namespace {

// How many of the first `limit` characters come before the first control code (below 32).
std::size_t printableRun(const char* text, std::size_t limit) {
    std::size_t run = 0;
#ifdef __SSE2__
    // Sixteen at a time, the last sixteen overlapping those already seen.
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
    // Eight at a time while none of them is a control code, then one by one.
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    for (std::uint64_t chunk; run + 8 <= limit; run += 8) {
        std::memcpy(&chunk, text + run, 8);
        if (((chunk - 32 * ones) & ~chunk & highs) != 0) break;
    }
    while (run < limit && static_cast<unsigned char>(text[run]) >= 32) ++run;
    return run;
}

}  // namespace

Printer::Printer(PrinterPort& port, Display& display) : port_(port), display_(display) {
    display_.setPresentHook([this] { flush(); });
}

Printer::~Printer() { display_.setPresentHook({}); }

void Printer::printLine(std::string_view text) {
    // The usual line fits on the printer line and holds no control code: the text and CR LF.
    if (text.size() < static_cast<std::size_t>(lineWidth) && printableRun(text.data(), text.size()) == text.size()) {
        start();
        char* at = room(text.size() + 2);
        std::memcpy(at, text.data(), text.size());
        at[text.size()] = '\r';
        at[text.size() + 1] = '\n';
        handOver();
    } else {
        printLines(lineBytes(text));
    }
}

void Printer::printLines(std::string_view bytes) {
    start();
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    handOver();
}

std::string Printer::lineBytes(std::string_view text) {
    std::string bytes;
    int column = 0;
    while (!text.empty()) {
        // The run of printable characters that still fits on the printer line goes in whole.
        const std::size_t space = static_cast<std::size_t>(lineWidth - column);
        const std::size_t run = printableRun(text.data(), text.size() < space ? text.size() : space);
        bytes.append(text.data(), run);
        text.remove_prefix(run);
        column += static_cast<int>(run);
        if (column == lineWidth) {
            bytes += "\r\n";
            column = 0;
        } else if (!text.empty()) {  // a control code, passed on uncounted
            if (text.front() == '\r') column = 0;
            bytes += text.front();
            text.remove_prefix(1);
        }
    }
    return bytes + "\r\n";
}

void Printer::start() {
    if (open_) return;
    port_.open(title_);
    open_ = true;
    mayWait_ = port_.writesMayWait();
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

FilePrinterPort::~FilePrinterPort() {
    if (fd_ >= 0) SystemCalls::current().close(fd_);
}

void FilePrinterPort::fail(const std::string& what, int errorNumber) const {
    throw Failure(systemError(what, "the printer " + path_.filename().string(), errorNumber));
}

void FilePrinterPort::open(const std::string&) {
    // Non-blocking, so that a FIFO nobody reads yet or a busy device is a wait we can show. Only a
    // printer file that is not there at all is made: a link whose device is unplugged is a printer
    // that is not ready, not a file to create in its place.
    struct stat link {};
    const int create = ::lstat(path_.c_str(), &link) != 0 && errno == ENOENT ? O_CREAT : 0;
    for (;;) {
        fd_ = SystemCalls::current().open(path_.c_str(), O_WRONLY | O_APPEND | create | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            struct stat file {};
            mayWait_ = ::fstat(fd_, &file) != 0 || !S_ISREG(file.st_mode);
            return;
        }
        if (errno == ENXIO) {  // a FIFO without a reader
            display_.beforeWait();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        if (errno == EINTR) continue;
        fail("open", errno);
    }
}

void FilePrinterPort::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = SystemCalls::current().write(fd_, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) fail("write to", errno);
        display_.beforeWait();
        pollfd ready{fd_, POLLOUT, 0};
        ::poll(&ready, 1, 100);
    }
}

void FilePrinterPort::close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (SystemCalls::current().close(fd) != 0 && errno != EINTR) fail("finish the printout on", errno);
}

}  // namespace sw
