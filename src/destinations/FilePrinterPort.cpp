#include "destinations/FilePrinterPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/Display.h"
#include "model/Failure.h"
#include "system/Signals.h"
#include "system/SystemCalls.h"

namespace sw {
namespace {

// Up to a tenth of a second for the printer to be ready, `printer` when it has a file to wait on;
// a signal ends the wait at once.
void awaitSignal(pollfd* printer) { signals::await(printer, 100); }

}  // namespace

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
        fd_ =
            Descriptor(calls_.open(path_.c_str(), O_WRONLY | O_APPEND | create | O_NONBLOCK | O_CLOEXEC, 0666), calls_);
        if (fd_) {
            struct stat file {};
            mayWait_ = ::fstat(fd_.get(), &file) != 0 || !S_ISREG(file.st_mode);
            return;
        }
        if (errno == ENXIO) {  // a FIFO without a reader: looked at again in a while
            display_.beforeWait();
            awaitSignal(nullptr);
            continue;
        }
        if (signals::retry(errno)) continue;
        fail("open", errno);
    }
}

int writeWaiting(SystemCalls& calls, int fd, std::string_view bytes, Display& display) {
    while (!bytes.empty()) {
        const ssize_t written = calls.write(fd, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (signals::retry(errno)) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
        display.beforeWait();
        pollfd ready{fd, POLLOUT, 0};
        awaitSignal(&ready);
    }
    return 0;
}

void FilePrinterPort::write(std::string_view bytes) {
    if (const int error = writeWaiting(calls_, fd_.get(), bytes, display_)) fail("write to", error);
}

void FilePrinterPort::close() {
    // A device or a file on NFS may report here a write it could not finish.
    if (const int error = fd_.close(); error != 0 && error != EINTR) fail("finish the printout on", error);
}

}  // namespace sw
