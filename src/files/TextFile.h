#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "system/Descriptor.h"

namespace sw {

// A text file read one line at a time; a line ends at CR LF, and a bare LF is taken too. A line
// may also be read in parts of at most one buffer, so that a line of any length costs no more
// memory than that. It reads through the program's system calls, so a test can fail a read as the
// disk would; a stop signal that cuts a read short ends the program (Interrupted).
class TextFile {
public:
    // Only a regular file (once links are followed) opens: a FIFO, a device or a directory is an
    // OpenFailure as a missing file is, and opening never waits for a writer.
    TextFile(SystemCalls& calls, std::filesystem::path path);  // throws OpenFailure
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool atEnd();            // a Failure on a read error
    std::string readLine();  // a Failure past the end or on a read error
    // The next part of the line, its end not included; `ended` is set when the line ends after
    // it. A Failure past the end or on a read error.
    std::string readPart(bool& ended);

private:
    bool fill();  // the next part of the file into the buffer; false at its end

    SystemCalls& calls_;
    std::filesystem::path path_;
    Descriptor fd_;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    off_t offset_ = 0;
    bool heldReturn_ = false;  // a CR that ended the last part, given back unless LF follows
};

}  // namespace sw
