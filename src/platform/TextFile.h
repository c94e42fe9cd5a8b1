#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace sw {

// A text file read one line at a time; a line ends at CR LF, and a bare LF is taken too.
class TextFile {
public:
    explicit TextFile(std::filesystem::path path);  // throws OpenFailure
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool atEnd();  // a Failure on a read error
    std::string readLine();  // a Failure past the end or on a read error

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace sw
