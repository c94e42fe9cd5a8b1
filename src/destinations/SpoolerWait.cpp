#include "destinations/SpoolerWait.h"

#include <chrono>

#include "destinations/CupsLibrary.h"
#include "system/Signals.h"

namespace sw {
namespace {

constexpr double lookSeconds = 0.2;  // how often a wait looks at the stop flag and the clock

// The deadline of the call in progress (the program prints one printout at a time).
struct Waiting {
    std::chrono::steady_clock::time_point deadline;
    bool gaveUp = false;
} waiting;

int keepWaiting(http_t*, void*) {
    if (signals::pending()) return 0;
    waiting.gaveUp = std::chrono::steady_clock::now() >= waiting.deadline;
    return waiting.gaveUp ? 0 : 1;
}

// The server as the user names it: a host with its port, or a local socket.
std::string serverName() {
    const std::string server = cups().server();
    if (server.empty() || server.front() == '/' || server.find(':') != std::string::npos) return server;
    return server + ":" + std::to_string(cups().port());
}

}  // namespace

void startSpoolerWait() {
    waiting.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(spoolerPatienceSeconds);
    waiting.gaveUp = false;
}

http_t* connectToSpooler() {
    startSpoolerWait();
    http_t* http = cups().connect(cups().server(), cups().port(), nullptr, AF_UNSPEC, cups().encryption(), 1,
                                  spoolerPatienceSeconds * 1000, signals::stopFlag());
    if (http) cups().setTimeout(http, lookSeconds, keepWaiting, nullptr);
    return http;
}

std::string whySpoolerFailed() {
    signals::actOnStop();
    if (waiting.gaveUp)
        return "the print server " + serverName() + " did not answer within " + std::to_string(spoolerPatienceSeconds) +
               " seconds";
    return spoolerError();
}

}  // namespace sw
