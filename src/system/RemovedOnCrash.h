#pragma once

// A file that must not outlive a crash: a run's output or a library's new contents, half made,
// under a name of its own beside the file it is to replace. A fault the program cannot go on
// from (SIGSEGV, a library's abort or SIGTRAP) still runs the crash handlers, and they remove
// every such file before the program ends by the signal; SIGKILL, which no handler sees, leaves it.
#include <string>

namespace sw::signals {

class RemovedOnCrash {
public:
    RemovedOnCrash() = default;
    // From here on, a crash removes `path` (as it is named now, from the working directory).
    explicit RemovedOnCrash(const std::string& path);
    // Not once this goes: the file has taken its place, or is gone.
    ~RemovedOnCrash() { keep(); }
    RemovedOnCrash(const RemovedOnCrash&) = delete;
    RemovedOnCrash& operator=(const RemovedOnCrash&) = delete;
    RemovedOnCrash(RemovedOnCrash&& other) noexcept : entry_(other.entry_) { other.entry_ = nullptr; }
    RemovedOnCrash& operator=(RemovedOnCrash&& other) noexcept;

    void keep();

    struct Entry;  // one file of the list the handlers walk (RemovedOnCrash.cpp)

private:
    Entry* entry_ = nullptr;
};

// For the crash handlers alone: unlinks every file still to be removed, with nothing but
// async-signal-safe calls.
void removeFilesOnCrash();

}  // namespace sw::signals
