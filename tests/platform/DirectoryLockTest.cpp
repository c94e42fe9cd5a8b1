#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "Rig.h"
#include "files/DirectoryLock.h"
#include "model/Failure.h"

namespace sw::test {
namespace {

std::string refusal(const std::filesystem::path& directory) {
    try {
        DirectoryLock second(directory);
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "no refusal";
}

TEST(DirectoryLock, RefusesASecondProgramNamingTheFirstAndLeavesNoFile) {
    TempDir dir;
    {
        DirectoryLock first(dir.path());
        EXPECT_EQ(refusal(dir.path()),
                  "This directory is in use by another Stickerwrite (process " + std::to_string(getpid()) + ")");
    }
    EXPECT_EQ(refusal(dir.path()), "no refusal");  // free again once the first has gone
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(DirectoryLock, NamesTheOtherProcessThatHoldsIt) {
    TempDir dir;
    int ready[2];
    int finish[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(finish), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DirectoryLock held(dir.path());
        char c = 1;
        [[maybe_unused]] auto ignored = write(ready[1], &c, 1);
        ignored = read(finish[0], &c, 1);
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(refusal(dir.path()),
              "This directory is in use by another Stickerwrite (process " + std::to_string(child) + ")");
    EXPECT_EQ(write(finish[1], &c, 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(refusal(dir.path()), "no refusal");  // the lock ends with its process
    for (int fd : {ready[0], ready[1], finish[0], finish[1]}) close(fd);
}

TEST(DirectoryLock, AMissingDirectoryIsAFailureNamingIt) {
    EXPECT_EQ(refusal("/nonexistent/stickerwrite"), "Cannot open the working directory: No such file or directory");
}

}  // namespace
}  // namespace sw::test
