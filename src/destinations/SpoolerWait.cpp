#include "destinations/SpoolerWait.h"

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "destinations/CupsLibrary.h"
#include "system/Signals.h"

namespace sw {

using Clock = std::chrono::steady_clock;

namespace {

// How often a wait looks at the stop flag, the clock and the socket: a stop is acted on within this.
constexpr double lookSeconds = 0.1;
// How long a cancel may wait on the spooler: a stop is to end the program within half a second.
constexpr auto cancelPatience = std::chrono::milliseconds(1000);
constexpr auto cancelPatienceAtStop = std::chrono::milliseconds(250);

std::atomic<long long> patienceMs{spoolerPatienceSeconds * 1000LL};

// The server as the user names it: a host with its port, or a local socket.
std::string serverName() {
    const std::string server = cups().server();
    if (server.empty() || server.front() == '/' || server.find(':') != std::string::npos) return server;
    return server + ":" + std::to_string(cups().port());
}

std::string asDuration(std::chrono::milliseconds patience) {
    if (patience.count() % 1000 != 0) return std::to_string(patience.count()) + " milliseconds";
    const long long seconds = patience.count() / 1000;
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// Bytes written to the socket that the other end has not yet taken (SIOCOUTQ, for a local socket
// as for TCP), or -1 where that cannot be known.
int unsentBytes(http_t* http) {
    const int fd = cups().getFd(http);
    int queued = -1;
    if (fd < 0 || ::ioctl(fd, TIOCOUTQ, &queued) != 0) return -1;
    return queued;
}

bool closedByPeer(http_t* http) {
    const int error = cups().error(http);
    return error == EPIPE || error == ECONNRESET;
}

}  // namespace

std::chrono::milliseconds spoolerPatience() { return std::chrono::milliseconds(patienceMs.load()); }
void setSpoolerPatience(std::chrono::milliseconds patience) { patienceMs.store(patience.count()); }

struct SpoolerConnection::Wait {
    std::chrono::milliseconds patience = spoolerPatience();
    bool stopEnds = true;  // a stop signal gives the wait up at once
    Clock::time_point deadline;
    int unsent = -1;
    bool gaveUp = false;

    void restart() { deadline = Clock::now() + patience; }

    // libcups calls this each time a wait has gone lookSeconds with nothing to read or room to
    // write: 1 waits on, 0 gives up.
    static int keepWaiting(http_t* http, void* data) {
        auto& wait = *static_cast<Wait*>(data);
        if (wait.gaveUp || (wait.stopEnds && signals::pending())) return 0;
        // The spooler took bytes since the last look: that is progress, as a call returning is.
        if (const int unsent = unsentBytes(http); unsent != wait.unsent) {
            wait.unsent = unsent;
            wait.restart();
        }
        wait.gaveUp = Clock::now() >= wait.deadline;
        return wait.gaveUp ? 0 : 1;
    }
};

namespace {

// A connection whose waits are `wait`'s; nullptr when none is made within its patience (or at a
// stop, when a stop ends its waits).
http_t* connectWaiting(SpoolerConnection::Wait& wait) {
    wait.restart();
    int never = 0;
    http_t* http =
        cups().connect(cups().server(), cups().port(), nullptr, AF_UNSPEC, cups().encryption(), 1,
                       static_cast<int>(wait.patience.count()), wait.stopEnds ? signals::stopFlag() : &never);
    if (http) cups().setTimeout(http, lookSeconds, &SpoolerConnection::Wait::keepWaiting, &wait);
    return http;
}

}  // namespace

SpoolerConnection::SpoolerConnection() : wait_(std::make_unique<Wait>()) { http_ = connectWaiting(*wait_); }

SpoolerConnection::~SpoolerConnection() {
    if (http_) cups().closeConnection(http_);
}

void SpoolerConnection::startCall() {
    wait_->restart();
    wait_->unsent = -1;
}

bool SpoolerConnection::broken() const { return wait_->gaveUp || (http_ && closedByPeer(http_)); }

std::string SpoolerConnection::whyFailed() const {
    signals::actOnStop();
    if (wait_->gaveUp)
        return "the print server " + serverName() + " did not answer within " + asDuration(wait_->patience);
    if (http_ && closedByPeer(http_)) return "the spooler closed the connection";
    if (cups().lastError() > IPP_STATUS_OK_EVENTS_COMPLETE || !http_) return spoolerError();
    // The call failed and the spooler's last word was a success: it is not the reason.
    if (const int error = cups().error(http_); error != 0) return std::strerror(error);
    return "the spooler gave no answer";
}

void cancelSpoolerJob(cups_dest_t* dest, int job) {
    SpoolerConnection::Wait wait;
    wait.stopEnds = false;  // the stop is what has the job cancelled
    wait.patience = signals::pending() ? cancelPatienceAtStop : cancelPatience;
    http_t* http = connectWaiting(wait);
    if (!http) return;
    // libcups waits a second for a "100 Continue" that a stalled spooler never sends, and not
    // through keepWaiting: past the patience, a watchdog shuts the socket, which ends every wait
    // on it at once.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog = signals::startWorker([&] {
        return std::thread([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!done.wait_for(lock, wait.patience, [&] { return finished; }))
                ::shutdown(cups().getFd(http), SHUT_RDWR);
        });
    });
    cups().cancelDestJob(http, dest, job);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    done.notify_one();
    watchdog.join();
    cups().closeConnection(http);
}

}  // namespace sw
