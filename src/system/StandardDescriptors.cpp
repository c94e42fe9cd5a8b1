#include "system/StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "system/Descriptor.h"

namespace sw {

bool openClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int opened;
        do opened = ::open("/dev/null", O_RDONLY);
        while (opened < 0 && errno == EINTR);
        if (opened < 0) {
            const std::string message =
                std::string("stickerwrite: Cannot open /dev/null: ") + std::strerror(errno) + "\n";
            [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message.data(), message.size());
            return false;
        }
        // Those below fd are open by now, so the open takes the lowest free one, fd itself.
        if (opened != fd) {
            SystemCalls calls;  // before the program has its own, and no test's double runs this
            const Descriptor spare(opened, calls);
            if (::dup2(opened, fd) != fd) return false;
        }
    }
    return true;
}

}  // namespace sw
