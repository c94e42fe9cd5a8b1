#pragma once

// The warnings of stretches of a list checked at once on several threads, written in the file's
// order as they are found: the stretch whose turn it is writes each address's at once; a later
// one holds them in a buffer, and once that is full waits for its turn, so that however many
// warnings a list has, no more than a buffer a stretch is ever held.
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

namespace sw::merge {

class WarningsInTurn {
public:
    static constexpr std::size_t buffer = 64 << 10;

    WarningsInTurn(std::FILE* out, std::size_t stretches) : out_(out), held_(stretches) {}

    // One warning of the stretch, a line without its line end; the file's name in it is shown
    // as outside text is.
    void add(std::size_t stretch, const std::string& line);
    // The stretch's address is done: what it found written, when it is the stretch's turn.
    void addressDone(std::size_t stretch);
    // The stretch is done: waits for its turn, writes what it holds and hands the turn on.
    void finish(std::size_t stretch);
    // A stretch that ends in an exception: no stretch waits for its turn any more.
    void abandon(std::exception_ptr why);
    // The first exception a stretch ended in, if any did.
    void rethrow();

private:
    struct Held {
        std::string text;
        bool turn = false;  // the stretch's turn has come: it writes as it goes
    };
    void waitForTurn(std::size_t stretch);
    void write(Held& held);

    std::FILE* out_;
    std::vector<Held> held_;
    std::mutex mutex_;
    std::condition_variable turnChanged_;
    std::atomic<std::size_t> turn_{0};
    std::exception_ptr failed_;
};

}  // namespace sw::merge
