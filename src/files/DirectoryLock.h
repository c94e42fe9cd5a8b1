#pragma once

#include <filesystem>

namespace sw {

// Two programs in one directory would write the same library records over each other. The lock
// is an advisory flock on the directory itself, so no file of its own appears there; it is held
// as long as this object lives (and at most as long as the process).
class DirectoryLock {
public:
    // Throws a Failure when another program holds the directory, naming its process when the
    // system says which one it is.
    explicit DirectoryLock(const std::filesystem::path& directory);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // The process holding a flock on this directory, from the kernel's lock table; 0 if unknown.
    static long holderOf(const std::filesystem::path& directory);

private:
    int fd_ = -1;
};

}  // namespace sw
