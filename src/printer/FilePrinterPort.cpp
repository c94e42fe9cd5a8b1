#include "printer/FilePrinterPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "model/Display.h"
#include "model/Failure.h"
#include "system/SystemCalls.h"

namespace sw {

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
