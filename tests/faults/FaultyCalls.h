#pragma once

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "system/SystemCalls.h"

namespace sw::test {

enum class Call { open, pread, pwrite, write, fdatasync, close, rename, fsync };

// One injected fault: the nth call of a kind on the file of this name fails with this errno, or
// with kill the process dies there (SIGKILL), as in a crash. A name ending in * stands for every
// name that begins with what comes before it (STKRWRIT.LBS.* for a replacement's fresh file); an
// empty name for every file. mkostemp counts as an open. A write or pwrite with error 0 writes
// nothing and returns 0, as a full device may.
struct Fault {
    Call call;
    std::string file;
    int nth = 1;
    int error = 0;
    bool kill = false;
};

inline bool nameMatches(const std::string& pattern, const char* path) {
    const std::string name = std::filesystem::path(path).filename().string();
    if (!pattern.empty() && pattern.back() == '*') return name.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return pattern.empty() || name == pattern;
}

// The real system calls, except the one the fault names; handed to what the test runs, which it
// must outlive.
class FaultyCalls : public SystemCalls {
public:
    explicit FaultyCalls(Fault fault) : fault_(std::move(fault)) {}
    FaultyCalls(const FaultyCalls&) = delete;
    FaultyCalls& operator=(const FaultyCalls&) = delete;

    int open(const char* path, int flags, mode_t mode) override {
        const bool named = nameMatches(fault_.file, path);
        if (named && strikes(Call::open)) return -1;
        const int fd = SystemCalls::open(path, flags, mode);
        if (fd >= 0 && named) namedFds_[fd] = true;
        return fd;
    }
    int mkostemp(char* pattern, int flags) override {
        const int fd = SystemCalls::mkostemp(pattern, flags);
        if (fd < 0 || !nameMatches(fault_.file, pattern)) return fd;
        if (strikes(Call::open)) {
            ::unlink(pattern);
            SystemCalls::close(fd);
            errno = fault_.error;
            return -1;
        }
        namedFds_[fd] = true;
        return fd;
    }
    int rename(const char* from, const char* to) override {
        if (nameMatches(fault_.file, from) && strikes(Call::rename)) return -1;
        return SystemCalls::rename(from, to);
    }
    int fsync(int fd) override {
        if (on(fd) && strikes(Call::fsync)) return -1;
        return SystemCalls::fsync(fd);
    }
    ssize_t pread(int fd, void* into, std::size_t length, off_t offset) override {
        if (on(fd) && strikes(Call::pread)) return -1;
        return SystemCalls::pread(fd, into, length, offset);
    }
    ssize_t pwrite(int fd, const void* from, std::size_t length, off_t offset) override {
        if (on(fd) && strikes(Call::pwrite)) return fault_.error == 0 ? 0 : -1;
        return SystemCalls::pwrite(fd, from, length, offset);
    }
    ssize_t write(int fd, const void* from, std::size_t length) override {
        if (on(fd) && strikes(Call::write)) return fault_.error == 0 ? 0 : -1;
        return SystemCalls::write(fd, from, length);
    }
    int fdatasync(int fd) override {
        if (on(fd) && strikes(Call::fdatasync)) return -1;
        return SystemCalls::fdatasync(fd);
    }
    int close(int fd) override {
        const bool named = on(fd);
        namedFds_.erase(fd);
        const int result = SystemCalls::close(fd);  // a failed close still frees the descriptor
        if (named && strikes(Call::close)) return -1;
        return result;
    }

    bool struck() const { return struck_; }

private:
    bool on(int fd) const { return namedFds_.count(fd) != 0; }
    bool strikes(Call call) {
        if (call != fault_.call || ++seen_ != fault_.nth) return false;
        if (fault_.kill) ::kill(::getpid(), SIGKILL);
        struck_ = true;
        errno = fault_.error;
        return true;
    }

    Fault fault_;
    std::map<int, bool> namedFds_;
    int seen_ = 0;
    bool struck_ = false;
};

}  // namespace sw::test
