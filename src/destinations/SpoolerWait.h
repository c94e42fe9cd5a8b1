#pragma once

#include <cups/cups.h>

#include <string>

namespace sw {

// No call to the spooler waits longer than this for an answer.
inline constexpr int spoolerPatienceSeconds = 10;

// A connection to the scheduler the lp commands speak to, which holds the user's queues. Each of
// its waits gives up at a stop signal, or once the call in progress has waited the patience;
// nullptr when no connection is made.
http_t* connectToSpooler();

// Starts the patience of the next call on a connection.
void startSpoolerWait();

// Why the spooler call just made failed: a stop signal ends the program (Interrupted), a wait
// given up names the server, anything else is in the spooler's own words.
std::string whySpoolerFailed();

}  // namespace sw
