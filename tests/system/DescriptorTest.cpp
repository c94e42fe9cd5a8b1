/*
 * Checks who closes a file descriptor, and when, as its ownership is moved, released, closed or
 * reset. Each test hands Descriptor a CountedCloses, which notes the number and still makes the
 * real close, so the list gives the count and order of closes while isOpen asks the kernel. The
 * recorder is declared before the descriptors that use it, so it outlives their destructors.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "system/Descriptor.h"

namespace sw::test {
namespace {

// The real calls, each close written down; `failWith` makes a close report that errno after it
// has let the descriptor go, as a close that could not finish a write does.
class CountedCloses : public SystemCalls {
public:
    int close(int fd) override {
        closed.push_back(fd);
        const int result = SystemCalls::close(fd);
        // errno is set after the real close, which could otherwise overwrite it; the comma
        // expression then yields -1.
        return failWith ? (errno = failWith, -1) : result;
    }
    std::vector<int> closed;
    int failWith = 0;
};

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }
int openNull() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(Descriptor, ClosesWhatItHoldsOnceThroughItsCalls) {
    CountedCloses calls;
    const int first = openNull(), second = openNull();
    {
        Descriptor held(first, calls);
        Descriptor moved(std::move(held));
        EXPECT_FALSE(held);
        EXPECT_EQ(moved.get(), first);
        Descriptor other(second, calls);
        other = std::move(moved);  // the one it held goes first
        // Only second is closed so far: held and moved are empty by now and add nothing when the
        // scope ends, where other closes first.
        EXPECT_EQ(calls.closed, std::vector<int>{second});
        EXPECT_EQ(other.get(), first);
    }
    EXPECT_EQ(calls.closed, (std::vector<int>{second, first}));
    EXPECT_FALSE(isOpen(first));
    EXPECT_FALSE(isOpen(second));
}

TEST(Descriptor, ReleaseHandsTheDescriptorOverUnclosed) {
    CountedCloses calls;
    const int fd = openNull();
    {
        Descriptor held(fd, calls);
        EXPECT_EQ(held.release(), fd);
        EXPECT_FALSE(held);
    }
    EXPECT_TRUE(calls.closed.empty());
    EXPECT_TRUE(isOpen(fd));
    ::close(fd);
}

TEST(Descriptor, CloseReportsItsErrorAndNeverClosesTwice) {
    CountedCloses calls;
    calls.failWith = EIO;
    const int fd = openNull();
    {
        Descriptor held(fd, calls);
        EXPECT_EQ(held.close(), EIO);
        EXPECT_FALSE(held);
        // A failed close still empties the holder, so neither this call nor the destructor adds to
        // the list.
        EXPECT_EQ(held.close(), 0) << "nothing left to close";
    }
    EXPECT_EQ(calls.closed, std::vector<int>{fd});
}

TEST(Descriptor, ResetKeepsTheErrnoBeingReported) {
    CountedCloses calls;
    calls.failWith = EIO;
    Descriptor held(openNull(), calls);
    // The close inside reset sets EIO, so ENOSPC survives only if reset puts errno back.
    errno = ENOSPC;
    held.reset();
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(calls.closed.size(), 1u);
}

}  // namespace
}  // namespace sw::test
