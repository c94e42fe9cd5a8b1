#pragma once

// The warnings of stretches of a list checked at once on several threads, written in the file's
// order as they are found: the stretch whose turn it is writes them at once, or within moments
// when they come thick and fast; a later one holds them in a buffer, and once that is full waits
// for its turn, so that however many warnings a list has, no more than a buffer a stretch is ever
// held.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sw::labels {

class WarningsInTurn {
public:
    static constexpr std::size_t buffer = 64 << 10;

    // The line that tells a row's address has letters the printer lacks, line end and all: made
    // only as it is written, so that a stretch waiting for its turn holds a run of them (a list
    // of Polish names has one an address) in a few bytes and goes on checking.
    using ReplacedLine = std::function<void(std::uint32_t row, std::string& out)>;

    WarningsInTurn(std::FILE* out, std::size_t stretches, ReplacedLine replacedLine = {})
        : out_(out), held_(stretches), replacedLine_(std::move(replacedLine)) {}

    // One warning of the stretch, a line without its line end; the file's name in it is shown
    // as outside text is.
    void add(std::size_t stretch, const std::string& line);
    // The row's address has letters the printer lacks; consecutive rows are held as one record.
    void addReplaced(std::size_t stretch, std::uint32_t row);
    // The stretch's address is done: what it found written, when it is the stretch's turn.
    void addressDone(std::size_t stretch);
    // The stretch is done: waits for its turn, writes what it holds and hands the turn on.
    void finish(std::size_t stretch);
    // A stretch that ends in an exception: no stretch waits for its turn any more.
    void abandon(std::exception_ptr why);
    // The first exception a stretch ended in, if any did.
    void rethrow();

private:
    // The text held, and runs of rows whose lines are made as they are written: each a zero byte
    // (which no shown text holds), the first row and the count, four bytes each.
    struct Held {
        std::string text;
        bool turn = false;     // the stretch's turn has come: it writes as it goes
        bool runLast = false;  // the text ends in a run, which the next row may lengthen
        std::uint32_t runEnd = 0;
        std::chrono::steady_clock::time_point written{};  // in its turn, last
    };
    static constexpr std::size_t runBytes = 9;
    static constexpr std::chrono::milliseconds gathering{10};
    void waitForTurn(std::size_t stretch);
    void write(Held& held);

    std::FILE* out_;
    std::vector<Held> held_;
    std::mutex mutex_;
    std::condition_variable turnChanged_;
    std::atomic<std::size_t> turn_{0};
    std::exception_ptr failed_;
    ReplacedLine replacedLine_;
};

}  // namespace sw::labels
