#include "system/SystemClock.h"

#include <chrono>
#include <cmath>

#include "system/Signals.h"

namespace sw {

double SystemClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A stop signal ends the sleep at once, and so does Ctrl+Z, for the caller to act on.
void SystemClock::sleepUntil(double time) {
    for (double remaining = time - now(); remaining > 0; remaining = time - now()) {
        signals::await(nullptr, static_cast<int>(std::ceil(remaining * 1000)));
        if (signals::suspendPending()) return;
    }
}

}  // namespace sw
