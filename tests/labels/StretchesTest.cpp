#include "labels/Stretches.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace sw::labels {
namespace {

TEST(Stretches, NoMoreThanTheCpusTheProcessMayUse) {
    cpu_set_t was;
    ASSERT_EQ(sched_getaffinity(0, sizeof was, &was), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &was)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const std::size_t pinned = stretchesFor(1 << 20, 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof was, &was), 0);
    EXPECT_EQ(pinned, 1u);
    EXPECT_EQ(stretchesFor(10, 100), 1u);
    EXPECT_LE(stretchesFor(1 << 20, 1), 8u);
}

TEST(Stretches, EveryStretchRunsAndTheFirstFailureInOrderIsThrown) {
    std::atomic<int> ran{0};
    try {
        inStretches(4, [&](std::size_t k) {
            ++ran;
            if (k >= 2) throw std::runtime_error("stretch " + std::to_string(k));
        });
        FAIL() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "stretch 2");
    }
    EXPECT_EQ(ran.load(), 4);
}

TEST(Stretches, TheRangesCoverTheListOnceEach) {
    for (const std::size_t count : {0u, 5u, 100003u}) {
        std::vector<std::atomic<int>> seen(count);
        inStretchesOf(count, 1000, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) ++seen[i];
        });
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(seen[i].load(), 1) << i << " of " << count;
    }
}

}  // namespace
}  // namespace sw::labels
