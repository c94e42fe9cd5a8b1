#pragma once

#include <sys/types.h>

#include <cstddef>

namespace sw {

// The system calls through which the record files, the printer file, a file's replacement and
// the locks reach the disk. The program makes one of these, the real calls, and hands it to each
// part that reaches the disk; a test hands over a double that fails a chosen call instead, so
// that tests with doubles of their own may run side by side.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t pread(int fd, void* into, std::size_t length, off_t offset);
    virtual ssize_t pwrite(int fd, const void* from, std::size_t length, off_t offset);
    virtual ssize_t write(int fd, const void* from, std::size_t length);
    virtual int fdatasync(int fd);
    virtual int ftruncate(int fd, off_t length);
    virtual int close(int fd);
    // A fresh file from a name ending in XXXXXX, as ::mkostemp makes it.
    virtual int mkostemp(char* pattern, int flags);
    virtual int rename(const char* from, const char* to);
    virtual int fsync(int fd);
    virtual int flock(int fd, int operation);
};

// An open through `calls` (close-on-exec), made again when a signal only interrupted it; -1 with
// errno when it fails.
int openRetrying(SystemCalls& calls, const char* path, int flags, mode_t mode = 0666);

}  // namespace sw
