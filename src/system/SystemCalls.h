#pragma once

#include <sys/types.h>

#include <cstddef>

namespace sw {

// The system calls through which the record files, the printer file, a file's replacement and
// the locks reach the disk, in one place so that a test can put a double in their way that fails
// a chosen call.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t pread(int fd, void* into, std::size_t length, off_t offset);
    virtual ssize_t pwrite(int fd, const void* from, std::size_t length, off_t offset);
    virtual ssize_t write(int fd, const void* from, std::size_t length);
    virtual int fdatasync(int fd);
    virtual int close(int fd);
    // A fresh file from a name ending in XXXXXX, as ::mkostemp makes it.
    virtual int mkostemp(char* pattern, int flags);
    virtual int rename(const char* from, const char* to);
    virtual int fsync(int fd);
    virtual int flock(int fd, int operation);

    // The calls in use: the real ones unless a test has put others in place.
    static SystemCalls& current();
    // Puts `calls` in place, or the real ones again for nullptr; the caller keeps it alive.
    static void use(SystemCalls* calls);
};

// An open through the calls in use (close-on-exec), made again when a signal only interrupted it;
// -1 with errno when it fails.
int openRetrying(const char* path, int flags, mode_t mode = 0666);

}  // namespace sw
