#pragma once

#include <stdexcept>
#include <string>

namespace sw {

// A failure the program does not recover from: the message names what failed and why, and the
// status says how the program ends: 1 for a failure, 2 for a command called wrongly, 141 (with no
// message) for a printout whose reader went away.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message, int status = 1) : std::runtime_error(message), status_(status) {}
    explicit Failure(const char* message, int status = 1) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

// A file could not be opened at all; the one failure some callers choose to handle.
class OpenFailure : public Failure {
public:
    using Failure::Failure;
};

// A signal that asks the program to end arrived (SIGINT, SIGTERM, SIGHUP, SIGUSR1...): the
// program ends at once, from whatever it was waiting on.
class Interrupted : public std::runtime_error {
public:
    explicit Interrupted(int signalNumber);
    // The same stop, its message followed by how far the work had gone: "Stopped by signal:
    // Interrupt after 8,537 of 30,000 labels ...".
    Interrupted(int signalNumber, const std::string& after);
    int signalNumber() const { return signal_; }

private:
    int signal_;
};

// "Cannot <what> <name>: <strerror(errno)>".
std::string systemError(const std::string& what, const std::string& name, int errorNumber);

}  // namespace sw
