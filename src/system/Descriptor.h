#pragma once

#include "system/SystemCalls.h"

namespace sw {

// An open file descriptor and the system calls it was opened through, which close it when it
// goes (so they must outlive it). Only moved, never copied, so that one descriptor is closed
// once; -1 holds nothing.
class Descriptor {
public:
    Descriptor() = default;
    Descriptor(int fd, SystemCalls& calls) noexcept : fd_(fd), calls_(&calls) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()), calls_(other.calls_) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // The descriptor, which the caller now closes; this one holds nothing.
    int release() noexcept;
    // Closes what it holds, a failure unseen: for a file only read, or one given up anyway.
    void reset() noexcept;
    // Closes what it holds: 0, or the errno of a failed close, which for a file just written may
    // be the first word of a write that never reached the disk (NFS, a full quota). The
    // descriptor is gone either way, so it is never closed twice.
    int close() noexcept;

private:
    int fd_ = -1;
    SystemCalls* calls_ = nullptr;
};

}  // namespace sw
