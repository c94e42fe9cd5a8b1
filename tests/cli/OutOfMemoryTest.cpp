// Memory that ran out ends a command in words, with status 1, not with the name of the
// exception.
#include <gtest/gtest.h>

#include <new>

#include "cli/Exit.h"

namespace sw::cli {
namespace {

TEST(OutOfMemory, IsReportedInWordsWithStatus1) {
    testing::internal::CaptureStderr();
    const int status = report(std::make_exception_ptr(std::bad_alloc()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "stickerwrite: out of memory\n");
    EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace sw::cli
