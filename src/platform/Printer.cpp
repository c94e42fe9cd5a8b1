#include "platform/Printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <chrono>
#include <thread>

#include "platform/Failure.h"
#include "platform/Display.h"
#include "platform/SystemCalls.h"

namespace sw {

Printer::Printer(PrinterPort& port, Display& display) : port_(port), display_(display) {
    display_.setPresentHook([this] { flush(); });
}

Printer::~Printer() { display_.setPresentHook({}); }

void Printer::printLine(std::string_view text, bool endsLine) {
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
    if (endsLine) {
        pending_ += "\r\n";
        column_ = 0;
    }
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
