#include "files/TextFile.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include "model/Failure.h"
#include "system/SystemCalls.h"

namespace sw {
namespace {

constexpr std::size_t bufferSize = 64 * 1024;

}  // namespace

TextFile::TextFile(std::filesystem::path path) : path_(std::move(path)), buffer_(bufferSize) {
    do {
        fd_ = SystemCalls::current().open(path_.c_str(), O_RDONLY | O_CLOEXEC, 0);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw OpenFailure(systemError("open", path_.filename().string(), errno));
}

TextFile::~TextFile() {
    if (fd_ >= 0) SystemCalls::current().close(fd_);
}

bool TextFile::fill() {
    for (;;) {
        const ssize_t got = SystemCalls::current().pread(fd_, buffer_.data(), buffer_.size(), offset_);
        if (got < 0) {
            if (errno == EINTR) continue;
            // A read error is not the end of the file.
            throw Failure(systemError("read", path_.filename().string(), errno));
        }
        at_ = 0;
        end_ = static_cast<std::size_t>(got);
        offset_ += got;
        return got > 0;
    }
}

bool TextFile::atEnd() { return at_ == end_ && !fill(); }

std::string TextFile::readLine() {
    if (atEnd()) throw Failure("Cannot read " + path_.filename().string() + ": read past the end of the file");
    std::string line;
    while (at_ < end_ || fill()) {
        const auto start = buffer_.begin() + static_cast<long>(at_);
        const auto stop = buffer_.begin() + static_cast<long>(end_);
        const auto newline = std::find(start, stop, '\n');
        line.append(start, newline);
        at_ = static_cast<std::size_t>(newline - buffer_.begin());
        if (newline != stop) {
            ++at_;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace sw
