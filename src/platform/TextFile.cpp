#include "platform/TextFile.h"

#include <cerrno>

#include "platform/Failure.h"

namespace sw {

TextFile::TextFile(std::filesystem::path path) : path_(std::move(path)) {
    file_ = std::fopen(path_.c_str(), "rbe");
    if (!file_) throw OpenFailure(systemError("open", path_.filename().string(), errno));
}

TextFile::~TextFile() {
    if (file_) std::fclose(file_);
}

bool TextFile::atEnd() {
    const int c = std::fgetc(file_);
    if (c == EOF) {
        // A read error is not the end of the file.
        if (std::ferror(file_)) throw Failure(systemError("read", path_.filename().string(), errno));
        return true;
    }
    std::ungetc(c, file_);
    return false;
}

std::string TextFile::readLine() {
    if (atEnd()) {
        if (std::ferror(file_)) throw Failure(systemError("read", path_.filename().string(), errno));
        throw Failure("Cannot read " + path_.filename().string() + ": read past the end of the file");
    }
    std::string line;
    for (int c; (c = std::fgetc(file_)) != EOF;) {
        if (c == '\n') break;
        line += static_cast<char>(c);
    }
    if (std::ferror(file_)) throw Failure(systemError("read", path_.filename().string(), errno));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace sw
