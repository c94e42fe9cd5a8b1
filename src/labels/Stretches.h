#pragma once

// A long list's work shared among the cores this process may run on: stretches of the list, one
// a thread.
#include <cstddef>
#include <functional>

namespace sw::labels {

// The stretch of a list whose labels are each made and compared (--unique, --households): on
// several cores only from 32,768 labels on, where --unique on a million addresses takes 1/1.3 of
// the time (1/1.2 on two cores).
inline constexpr std::size_t labelsAStretch = 16384;

// How many stretches `count` items make at `perStretch` items a stretch at least: from 1 to 8,
// and no more than the CPUs the affinity mask lets this process use (taskset, a container's
// cpuset), which the machine's core count does not tell.
std::size_t stretchesFor(std::size_t count, std::size_t perStretch);

// work(k) for each k below `stretches`: from 1 on each on a thread of its own, as far as threads
// can be had (none under a low ulimit -v: EAGAIN), the first and those no thread took on this
// thread, in order. Every stretch runs to its end; what the first of them (in order) to throw
// threw is thrown here, once all are done.
void inStretches(std::size_t stretches, const std::function<void(std::size_t)>& work);

// work(begin, end) over 0..count cut into stretchesFor(count, perStretch) stretches, as
// inStretches runs them.
void inStretchesOf(std::size_t count, std::size_t perStretch,
                   const std::function<void(std::size_t begin, std::size_t end)>& work);

}  // namespace sw::labels
