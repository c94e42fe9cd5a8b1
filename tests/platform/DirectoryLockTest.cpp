#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "Rig.h"
#include "files/DirectoryLock.h"
#include "files/FileReplacement.h"
#include "files/LibraryLock.h"
#include "model/Failure.h"

namespace sw::test {
namespace {

// What a second lock on the path says: its Failure, or "no refusal".
template <class Lock = DirectoryLock>
std::string refusal(const std::filesystem::path& path) {
    try {
        Lock second(path);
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

// The library is held by its file, through a link as by its own name: from the moment it is
// made, and across a delete that puts a fresh file in its place.
TEST(LibraryLock, HoldsTheLibraryThroughALinkFromItsMakingAndAcrossItsReplacement) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "A");
    std::filesystem::create_directory(dir.path() / "B");
    const auto library = dir.path() / "A" / "STKRWRIT.LBS";
    const auto linked = dir.path() / "B" / "STKRWRIT.LBS";
    std::filesystem::create_symlink(library, linked);
    const std::string held =
        "The label library STKRWRIT.LBS is in use by another Stickerwrite (process " + std::to_string(getpid()) + ")";
    {
        LibraryLock first(library);
        EXPECT_EQ(refusal<LibraryLock>(linked), "no refusal") << "nothing to lock before the library is made";
        writeBytes(library, std::vector<std::uint8_t>(128, 0));
        first.lockIfMade();
        EXPECT_EQ(refusal<LibraryLock>(linked), held);
        EXPECT_EQ(refusal<LibraryLock>(library), held);

        const bool replaced = replaceFile(library, std::vector<std::uint8_t>(256, 1), [&](int fd) { first.holdFresh(fd); });
        first.moved(replaced);
        ASSERT_TRUE(replaced);
        EXPECT_EQ(std::filesystem::file_size(library), 256u);
        EXPECT_EQ(refusal<LibraryLock>(linked), held) << "the fresh file took the lock with the name";
    }
    EXPECT_EQ(refusal<LibraryLock>(linked), "no refusal");
}

}  // namespace
}  // namespace sw::test
