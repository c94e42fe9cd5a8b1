#include "files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "model/Failure.h"
#include "system/Signals.h"
#include "system/SystemCalls.h"

namespace sw {
namespace {

constexpr std::size_t bufferSize = 64 * 1024;

}  // namespace

TextFile::TextFile(SystemCalls& calls, std::filesystem::path path)
    : calls_(calls), path_(std::move(path)), buffer_(bufferSize) {
    // Non-blocking, so that a FIFO opens without waiting for a writer and is then turned away.
    fd_ = Descriptor(openRetrying(calls_, path_.c_str(), O_RDONLY | O_NONBLOCK), calls_);
    if (!fd_) throw OpenFailure(systemError("open", path_.filename().string(), errno));
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        fd_.reset();
        throw OpenFailure("Cannot open " + path_.filename().string() + ": it is not a regular file");
    }
}

bool TextFile::fill() {
    for (;;) {
        const ssize_t got = calls_.pread(fd_.get(), buffer_.data(), buffer_.size(), offset_);
        if (got < 0) {
            if (signals::retry(errno)) continue;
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
    std::string line;
    for (bool ended = false; !ended;) line += readPart(ended);
    return line;
}

std::string TextFile::readPart(bool& ended) {
    if (!heldReturn_ && atEnd())
        throw Failure("Cannot read " + path_.filename().string() + ": read past the end of the file");
    std::string part;
    if (heldReturn_) {
        heldReturn_ = false;
        // The CR ends the line when LF or the end of the file follows it, as it would in one part.
        ended = atEnd() || buffer_[at_] == '\n';
        if (ended) {
            if (at_ < end_) ++at_;
            return part;
        }
        part = "\r";
    }
    const auto start = buffer_.begin() + static_cast<long>(at_);
    const auto stop = buffer_.begin() + static_cast<long>(end_);
    const auto newline = std::find(start, stop, '\n');
    part.append(start, newline);
    at_ = static_cast<std::size_t>(newline - buffer_.begin());
    ended = newline != stop || atEnd();
    if (newline != stop) ++at_;
    if (!part.empty() && part.back() == '\r') {
        part.pop_back();
        // Without the LF in this buffer the CR may yet turn out to end the line.
        if (newline == stop && !ended) heldReturn_ = true;
    }
    return part;
}

}  // namespace sw
