#pragma once

#include <stdexcept>
#include <string>

namespace sw {

// A failure the program does not recover from: the message names what failed and why.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
    int signalNumber() const { return signal_; }

private:
    int signal_;
};

// "Cannot <what> <name>: <strerror(errno)>".
std::string systemError(const std::string& what, const std::string& name, int errorNumber);

}  // namespace sw
