#include "system/SystemCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "system/Signals.h"

namespace sw {

int SystemCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t SystemCalls::pread(int fd, void* into, std::size_t length, off_t offset) {
    return ::pread(fd, into, length, offset);
}
ssize_t SystemCalls::pwrite(int fd, const void* from, std::size_t length, off_t offset) {
    return ::pwrite(fd, from, length, offset);
}
ssize_t SystemCalls::write(int fd, const void* from, std::size_t length) { return ::write(fd, from, length); }
int SystemCalls::fdatasync(int fd) { return ::fdatasync(fd); }
int SystemCalls::ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int SystemCalls::close(int fd) { return ::close(fd); }
int SystemCalls::mkostemp(char* pattern, int flags) { return ::mkostemp(pattern, flags); }
int SystemCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int SystemCalls::fsync(int fd) { return ::fsync(fd); }
int SystemCalls::flock(int fd, int operation) { return ::flock(fd, operation); }

int openRetrying(SystemCalls& calls, const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = calls.open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && signals::retry(errno));
    return fd;
}

}  // namespace sw
