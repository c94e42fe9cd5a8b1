#pragma once

// The warnings of stretches of a list checked at once on several threads, written in the file's
// order as they are found, through a buffer: the stretch whose turn it is writes its own when its
// buffer fills; a later one holds as much and then waits for its turn, so that however many
// warnings a list has, no more than that is ever held.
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
    std::size_t turn_ = 0;
    std::exception_ptr failed_;
};

}  // namespace sw::merge
