#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sw {

// A text file read one line at a time; a line ends at CR LF, and a bare LF is taken too. It reads
// through the program's system calls, so a test can fail a read as the disk would.
class TextFile {
public:
    explicit TextFile(std::filesystem::path path);  // throws OpenFailure
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool atEnd();  // a Failure on a read error
    std::string readLine();  // a Failure past the end or on a read error

private:
    bool fill();  // the next part of the file into the buffer; false at its end

    std::filesystem::path path_;
    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    off_t offset_ = 0;
};

}  // namespace sw
