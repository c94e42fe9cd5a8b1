/*
 * Formats counts and keeps a single terminal line up to date with them. update drops calls that
 * come too soon, draw rewrites the line in place, and finish puts the summary over it; drawn_
 * tells the destructor whether a line is still open.
 */
#include "printing/ProgressLine.h"

namespace sw::print {

std::string grouped(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Working from the right leaves the positions still to come unmoved: 1234567 becomes 1234,567
    // and then 1,234,567.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string counted(std::uint64_t count, const char* one, const char* many) {
    return grouped(count) + " " + (count == 1 ? one : many);
}

std::string progressLine(std::uint64_t done, std::uint64_t total, int width, std::uint64_t page) {
    // Rounded down: 2,500 of 10,000 fills 7 of 30. A total of 0 gives a full bar. done must not
    // exceed total, or the count of dots below would turn negative before its cast to unsigned.
    const auto filled = total ? static_cast<int>(done * static_cast<std::uint64_t>(width) / total) : width;
    return "Label " + grouped(done) + " of " + grouped(total) + (page ? " on page " + grouped(page) : "") + " [" +
           std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(width - filled), '.') + "]";
}

void TerminalProgress::update(std::uint64_t done) {
    const auto now = std::chrono::steady_clock::now();
    // The first call draws at once. A skipped count is not kept for later, so the last one may
    // never show before finish.
    if (drawn_ && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    draw(done);
}

void TerminalProgress::draw(std::uint64_t done) {
    if (beforeDraw_) beforeDraw_();
    // Carriage return, the line, and the rest of the old one erased.
    std::fprintf(out_, "\r%s\x1b[K", progressLine(done, total_, 30, page_).c_str());
    // The line has no newline to push it out of a line-buffered stream.
    std::fflush(out_);
    drawn_ = true;
}

void TerminalProgress::finish(const std::string& summary) {
    std::fprintf(out_, "\r%s\x1b[K\n", summary.c_str());
    std::fflush(out_);
    drawn_ = false;
}

TerminalProgress::~TerminalProgress() {
    if (!drawn_) return;
    std::fputs("\n", out_);
    std::fflush(out_);
}

}  // namespace sw::print
