#pragma once

// Progress on a terminal: one line that counts the labels, redrawn at most every 100 ms, then
// one summary line in its place.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace sw::print {

// 1234567 as "1,234,567", whatever the locale.
std::string grouped(std::uint64_t number);
// "1,234 labels", "1 label".
std::string counted(std::uint64_t count, const char* one, const char* many);

// "Label 1,234 of 10,000 [#####.....]", the bar `width` characters; with a page,
// "Label 1,234 of 10,000 on page 42 [#####.....]".
std::string progressLine(std::uint64_t done, std::uint64_t total, int width, std::uint64_t page = 0);

class TerminalProgress {
public:
    // beforeDraw runs before each drawing: what the line counts has then reached the printer.
    TerminalProgress(std::FILE* out, std::uint64_t total, std::function<void()> beforeDraw)
        : out_(out), total_(total), beforeDraw_(std::move(beforeDraw)) {}
    // A line drawn and never finished (a failure, a stop) is ended, so that a message after it
    // starts on a line of its own.
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;
    void update(std::uint64_t done);
    // For pages: the labels and the page they have reached.
    void update(std::uint64_t done, std::uint64_t page) {
        page_ = page;
        update(done);
    }
    void finish(const std::string& summary);

private:
    void draw(std::uint64_t done);
    std::FILE* out_;
    std::uint64_t total_;
    std::function<void()> beforeDraw_;
    std::chrono::steady_clock::time_point last_{};
    bool drawn_ = false;
    std::uint64_t page_ = 0;
};

}  // namespace sw::print
