#pragma once

#include <cups/cups.h>

#include <chrono>
#include <memory>
#include <string>

namespace sw {

// No wait on the spooler goes on longer than this without progress.
inline constexpr int spoolerPatienceSeconds = 10;

// The patience in force: spoolerPatienceSeconds, unless a test that stops a spooler on purpose set
// a shorter one, so as not to sit out the whole of it.
std::chrono::milliseconds spoolerPatience();
void setSpoolerPatience(std::chrono::milliseconds patience);

// A connection to the scheduler the lp commands speak to, which holds the user's queues. Each of
// its waits gives up at a stop signal, or once it has gone the patience without progress (bytes
// taken by the spooler, or a call that returned). A wait given up finishes the connection: libcups
// drops what it had buffered and may still report success, so every later wait gives up at once
// and broken() is true from then on.
class SpoolerConnection {
public:
    // Connects; get() is nullptr when no connection is made.
    SpoolerConnection();
    ~SpoolerConnection();
    SpoolerConnection(const SpoolerConnection&) = delete;
    SpoolerConnection& operator=(const SpoolerConnection&) = delete;

    http_t* get() const { return http_; }
    explicit operator bool() const { return http_ != nullptr; }

    // A call is about to be made: its wait counts from now.
    void startCall();
    // The connection is of no more use, whatever the last call returned: a wait was given up or
    // the spooler closed it.
    bool broken() const;
    // Why the call just made failed: a stop signal ends the program (Interrupted), a wait given up
    // names the server, a connection the spooler closed says so, anything else is in the
    // spooler's own words.
    std::string whyFailed() const;

    struct Wait;

private:
    http_t* http_ = nullptr;
    std::unique_ptr<Wait> wait_;
};

// Cancels the job over a connection of its own, made for it, which waits only briefly: a spooler
// that still answers has the job cancelled, one that does not answer keeps the program no longer
// than that, the less when a stop signal asks it to end.
void cancelSpoolerJob(cups_dest_t* dest, int job);

}  // namespace sw
