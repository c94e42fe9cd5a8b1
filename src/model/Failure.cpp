#include "model/Failure.h"

#include <cstring>

namespace sw {
namespace {

std::string stopMessage(int signalNumber) { return std::string("Stopped by signal: ") + strsignal(signalNumber); }

}  // namespace

Interrupted::Interrupted(int signalNumber) : std::runtime_error(stopMessage(signalNumber)), signal_(signalNumber) {}

Interrupted::Interrupted(int signalNumber, const std::string& after)
    : std::runtime_error(stopMessage(signalNumber) + " " + after), signal_(signalNumber) {}

std::string systemError(const std::string& what, const std::string& name, int errorNumber) {
    return "Cannot " + what + " " + name + ": " + std::strerror(errorNumber);
}

}  // namespace sw
