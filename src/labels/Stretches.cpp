#include "labels/Stretches.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

#include "system/Signals.h"

namespace sw::labels {
namespace {

std::size_t usableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<std::size_t>(std::max(CPU_COUNT(&set), 1));
    return std::max(1u, std::thread::hardware_concurrency());  // more CPUs than a cpu_set_t holds
}

}  // namespace

std::size_t stretchesFor(std::size_t count, std::size_t perStretch) {
    return std::clamp<std::size_t>(count / perStretch, 1, std::min<std::size_t>(8, usableCpus()));
}

void inStretches(std::size_t stretches, const std::function<void(std::size_t)>& work) {
    std::vector<std::exception_ptr> thrown(stretches);
    const auto run = [&](std::size_t k) {
        try {
            work(k);
        } catch (...) {
            thrown[k] = std::current_exception();
        }
    };
    std::vector<std::future<void>> later;
    for (std::size_t k = 1; k < stretches; ++k) try {
            later.push_back(signals::startWorker([&] { return std::async(std::launch::async, run, k); }));
        } catch (const std::system_error&) {
            break;  // no thread to be had: this one takes the rest
        }
    for (std::size_t k = 0; k < stretches; k = k == 0 ? later.size() + 1 : k + 1) run(k);
    for (std::future<void>& stretch : later) stretch.get();
    for (const std::exception_ptr& first : thrown)
        if (first) std::rethrow_exception(first);
}

void inStretchesOf(std::size_t count, std::size_t perStretch,
                   const std::function<void(std::size_t begin, std::size_t end)>& work) {
    const std::size_t stretches = stretchesFor(count, perStretch);
    inStretches(stretches, [&](std::size_t k) { work(count * k / stretches, count * (k + 1) / stretches); });
}

}  // namespace sw::labels
