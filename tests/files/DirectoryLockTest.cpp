#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "doubles/ScriptedProgram.h"
#include "files/DirectoryLock.h"
#include "files/FileReplacement.h"
#include "files/LibraryLock.h"
#include "files/RecordFile.h"
#include "model/Failure.h"
#include "system/SystemCalls.h"

namespace sw::test {
namespace {

SystemCalls realCalls;

// What a second lock on the path says: its Failure, or "no refusal".
template <class Lock = DirectoryLock>
std::string refusal(const std::filesystem::path& path, SystemCalls& calls = realCalls) {
    try {
        Lock second(calls, path);
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "no refusal";
}

TEST(DirectoryLock, RefusesASecondProgramNamingTheFirstAndLeavesNoFile) {
    TempDir dir;
    {
        DirectoryLock first(realCalls, dir.path());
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
        DirectoryLock held(realCalls, dir.path());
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
        LibraryLock first(realCalls, library);
        EXPECT_EQ(refusal<LibraryLock>(linked), "no refusal") << "nothing to lock before the library is made";
        writeBytes(library, std::vector<std::uint8_t>(128, 0));
        first.lockIfMade();
        EXPECT_EQ(refusal<LibraryLock>(linked), held);
        EXPECT_EQ(refusal<LibraryLock>(library), held);

        const bool replaced =
            replaceFile(realCalls, library, std::vector<std::uint8_t>(256, 1), [&](int fd) { first.holdFresh(fd); });
        first.moved(replaced);
        ASSERT_TRUE(replaced);
        EXPECT_EQ(std::filesystem::file_size(library), 256u);
        EXPECT_EQ(refusal<LibraryLock>(linked), held) << "the fresh file took the lock with the name";
    }
    EXPECT_EQ(refusal<LibraryLock>(linked), "no refusal");
}

// Between a program's open of a file and its lock, another program's delete renames a fresh
// file over it and lets the old one go: the first lock then taken is on a file no name reaches.
// As on NFS, a directory may be made to refuse its lock with EBADF, so that its stand-in is locked.
class SwapBeforeTheFirstLock : public SystemCalls {
public:
    SwapBeforeTheFirstLock(std::filesystem::path file, bool directoriesRefuse)
        : file_(std::move(file)), directoriesRefuse_(directoriesRefuse) {}

    int flock(int fd, int operation) override {
        struct stat status {};
        if (directoriesRefuse_ && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
            errno = EBADF;
            return -1;
        }
        if (!swapped_) {
            swapped_ = true;
            const std::filesystem::path fresh = file_.string() + ".fresh";
            writeBytes(fresh, std::vector<std::uint8_t>(128, 2));
            std::filesystem::rename(fresh, file_);
        }
        return SystemCalls::flock(fd, operation);
    }
    bool swapped() const { return swapped_; }

private:
    std::filesystem::path file_;
    bool directoriesRefuse_;
    bool swapped_ = false;
};

TEST(LibraryLock, ALibraryReplacedBeforeItsLockIsLockedByWhatTookItsPlace) {
    TempDir dir;
    const auto library = dir.path() / "STKRWRIT.LBS";
    writeBytes(library, std::vector<std::uint8_t>(128, 1));
    SwapBeforeTheFirstLock swap(library, false);
    LibraryLock first(swap, library);
    ASSERT_TRUE(swap.swapped());
    EXPECT_EQ(
        refusal<LibraryLock>(library, swap),
        "The label library STKRWRIT.LBS is in use by another Stickerwrite (process " + std::to_string(getpid()) + ")");
}

TEST(DirectoryLock, AStandInReplacedBeforeItsLockIsLockedByWhatTookItsPlace) {
    TempDir dir;
    const auto standIn = dir.path() / "STKRWRIT.CNF";
    writeBytes(standIn, std::vector<std::uint8_t>(128, 1));
    SwapBeforeTheFirstLock swap(standIn, true);
    DirectoryLock first(swap, dir.path(), "STKRWRIT.CNF");
    ASSERT_TRUE(swap.swapped());
    try {
        DirectoryLock second(swap, dir.path(), "STKRWRIT.CNF");
        ADD_FAILURE() << "a second lock on the stand-in was not refused";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "This directory is in use by another Stickerwrite (process " + std::to_string(getpid()) + ")");
    }
}

// The real calls, counting the syncs of directories.
class DirectorySyncs : public SystemCalls {
public:
    int fsync(int fd) override {
        struct stat status {};
        if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) ++count;
        return failWith ? (errno = failWith, -1) : SystemCalls::fsync(fd);
    }
    int count = 0;
    int failWith = 0;
};

// The library's records are on the disk as each write returns, and the first time it is made,
// so is its name in the directory; a library there from before is not synced again.
TEST(LibraryLock, ALibraryJustMadeHasItsDirectoryEntrySyncedOnce) {
    TempDir dir;
    const auto library = dir.path() / "STKRWRIT.LBS";
    DirectorySyncs syncs;
    {
        LibraryLock lock(syncs, library);
        lock.lockIfMade();
        EXPECT_EQ(syncs.count, 0) << "nothing made yet";
        RecordFile(syncs, library, 473).write(1, std::vector<std::uint8_t>(473, 1));
        lock.lockIfMade();
        lock.lockIfMade();
        EXPECT_EQ(syncs.count, 1);
    }
    LibraryLock again(syncs, library);
    again.lockIfMade();
    EXPECT_EQ(syncs.count, 1);

    const auto other = dir.path() / "B" / "STKRWRIT.LBS";
    std::filesystem::create_directory(other.parent_path());
    LibraryLock failing(syncs, other);
    writeBytes(other, std::vector<std::uint8_t>(128, 0));
    syncs.failWith = EIO;
    try {
        failing.lockIfMade();
        ADD_FAILURE() << "a library whose name could not be synced was taken as made";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), "Cannot write STKRWRIT.LBS: Input/output error");
    }
}

}  // namespace
}  // namespace sw::test
