#pragma once

// A file's new contents are made in a fresh file beside it, which takes the file's place by a
// rename only once whole: until then a stop or a failure leaves the file as it was. Shared by
// what replaces a record file and what replaces a run's output.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "system/Descriptor.h"
#include "system/RemovedOnCrash.h"

namespace sw {

class SystemCalls;

class FreshFile {
public:
    // Made beside `target` (same folder, so that a rename can put it there), named as the target
    // with a dot and six random characters, by O_EXCL, with `mode` less the umask. Check it with
    // operator bool; errno says why it could not be made.
    FreshFile(SystemCalls& calls, const std::filesystem::path& target, mode_t mode);
    // Removed unless it took its target's place, by a crash as well.
    ~FreshFile();
    FreshFile(const FreshFile&) = delete;
    FreshFile& operator=(const FreshFile&) = delete;

    explicit operator bool() const { return static_cast<bool>(fd_); }
    int fd() const { return fd_.get(); }
    // The mode and owner of the file it is to replace, so that it is that file again once in its
    // place. False, with errno, when either cannot be given.
    bool takeModeAndOwnerOf(const struct stat& old);
    // Its bytes on the disk, the descriptor still open: 0, or the errno of the fdatasync.
    int sync();
    // Its bytes on the disk and its descriptor closed: 0, or the errno of what failed.
    int seal();
    // The rename over `target` (its descriptor closed first if it was not): 0, or the errno.
    // The folder still has to be synced for the new name to be durable.
    int takePlaceOf(const std::filesystem::path& target);

private:
    SystemCalls& calls_;
    std::string name_;
    Descriptor fd_;
    signals::RemovedOnCrash unlessPlaced_;  // a crash leaves no half-made file behind
    bool placed_ = false;
};

// Makes the directory entry of `file`, new or renamed there, durable: fsync of the directory
// that holds it (where a symbolic link led, the one at its end). 0, or the errno of the failure.
int syncDirectoryOf(SystemCalls& calls, const std::filesystem::path& file);

}  // namespace sw
