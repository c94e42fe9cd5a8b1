#include "system/Descriptor.h"

#include <cerrno>
#include <utility>

namespace sw {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        reset();
        calls_ = other.calls_;
        fd_ = other.release();
    }
    return *this;
}

int Descriptor::release() noexcept { return std::exchange(fd_, -1); }

void Descriptor::reset() noexcept {
    const int saved = errno;  // so that a close on the way out never hides the errno being reported
    close();
    errno = saved;
}

int Descriptor::close() noexcept {
    if (fd_ < 0) return 0;
    return calls_->close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
}

}  // namespace sw
