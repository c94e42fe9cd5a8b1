#include "platform/Printer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/Failure.h"
#include "platform/Display.h"
#include "platform/SystemCalls.h"

namespace sw {

void Printer::printLine(std::string_view text) {
    if (!open_) {
        port_.open(title_);
        open_ = true;
        column_ = 0;
    }
    std::string bytes;
    bytes.reserve(text.size() + 4);
    auto put = [&](char c) {
        const auto code = static_cast<unsigned char>(c);
        bytes += c;
        if (code == '\r') {
            column_ = 0;
        } else if (code >= 32 && ++column_ == lineWidth) {
            bytes += "\r\n";
            column_ = 0;
        }
    };
    for (char c : text) put(c);
    put('\r');
    put('\n');
    port_.write(bytes);
    display_.duringOutput();
}

void Printer::endPrintout() {
    if (!open_) return;
    open_ = false;
    port_.close();
}

FilePrinterPort::~FilePrinterPort() {
    if (fd_ >= 0) SystemCalls::current().close(fd_);
}

void FilePrinterPort::fail(const std::string& what, int errorNumber) const {
    throw Failure(systemError(what, "the printer " + path_.filename().string(), errorNumber));
}

void FilePrinterPort::open(const std::string&) {
    // Non-blocking, so that a FIFO nobody reads yet or a busy device is a wait we can show.
    for (;;) {
        fd_ = SystemCalls::current().open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd_ >= 0) return;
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
