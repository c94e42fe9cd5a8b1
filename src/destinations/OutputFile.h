#pragma once

// One file a run writes (--output FILE.pdf, a page of FILE.png), put in place only once the
// run is whole: a run that fails or is stopped leaves what stood under the name as it was.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "system/Descriptor.h"
#include "system/FreshFile.h"

namespace sw {

class SystemCalls;

class OutputFile {
public:
    // Settles how the file is written, by what `name` is once its links are followed:
    // - a regular file, or a name not there yet: a fresh file beside it, renamed over it at the
    //   end (the old file's mode, or 0666 less the umask), so a link stays a link;
    // - a regular file that has other names, or whose folder takes no new file: a file in $TMPDIR,
    //   copied into it at the end;
    // - anything else (a FIFO, a character device): written as it is, and never removed.
    // A Failure naming `name` when it cannot be written at all.
    OutputFile(SystemCalls& calls, std::string name);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int fd() const;
    const std::string& name() const { return name_; }
    // Every byte written: on the disk, and the descriptor given back where it can be (many pages
    // may wait for the end). A Failure when the bytes may not have reached the disk.
    void seal();
    // Puts the whole file under its name. A Failure when that cannot be done; a fresh file that
    // could not take the name is removed. The folder of a renamed file still wants its sync
    // (`renamedInto` says which one, or is empty).
    void commit(std::filesystem::path& renamedInto);

private:
    [[noreturn]] void fail(const std::string& what, int error) const;
    void writeInTemporaryFile();

    SystemCalls& calls_;
    std::string name_;
    std::filesystem::path target_;      // where the links led
    std::unique_ptr<FreshFile> fresh_;  // the way of a rename
    Descriptor copyInto_, temporary_;   // the way of a copy
    Descriptor direct_;                 // a FIFO or a device
    bool sealed_ = false;
};

}  // namespace sw
