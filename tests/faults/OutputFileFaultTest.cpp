// --output under a failing disk: wherever the run's file fails (made, written, synced, renamed,
// copied), what stood under the name stays as it was and nothing of the run is left beside it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "FaultyCalls.h"
#include "destinations/PageSinks.h"
#include "doubles/ScriptedProgram.h"
#include "model/Failure.h"
#include "system/Signals.h"

namespace sw::test {
namespace {

const std::vector<std::uint8_t> oldBytes{'o', 'l', 'd'};
const std::string newBytes(100000, 'n');

// The run's bytes through the sink; true when it completed.
bool run(SystemCalls& calls, const std::filesystem::path& path) {
    const auto sink = fileSink(calls, path);
    const auto* bytes = reinterpret_cast<const unsigned char*>(newBytes.data());
    try {
        if (!sink->startPage(1) || !sink->write(bytes, newBytes.size())) {
            sink->rethrow();
            return false;
        }
        sink->complete();
        return true;
    } catch (const Failure&) {
        return false;
    }
}

TEST(OutputFileFaults, AFailureAnywhereLeavesTheOldFileAndNothingElse) {
    const struct {
        const char* what;
        Fault fault;
        bool linked;  // a second name, so that the run is copied in from $TMPDIR
    } cases[] = {
        {"the fresh file's write", {Call::write, "old.pdf.*", 1, ENOSPC}, false},
        {"the fresh file's sync", {Call::fdatasync, "old.pdf.*", 1, EIO}, false},
        {"the fresh file's close", {Call::close, "old.pdf.*", 1, EIO}, false},
        {"the rename", {Call::rename, "old.pdf.*", 1, EXDEV}, false},
        {"the copy's first write", {Call::pwrite, "old.pdf", 1, EIO}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto path = dir.path() / "old.pdf";
        writeBytes(path, oldBytes);
        if (c.linked) std::filesystem::create_hard_link(path, dir.path() / "other.pdf");
        FaultyCalls calls(c.fault);
        EXPECT_FALSE(run(calls, path));
        EXPECT_TRUE(calls.struck());
        EXPECT_EQ(readBytes(path), oldBytes);
        EXPECT_EQ(namesIn(dir.path()).size(), c.linked ? 2u : 1u);
    }
}

TEST(OutputFileFaults, AFolderThatTakesNoNewFileHasTheRunCopiedIntoTheFile) {
    TempDir dir;
    const auto path = dir.path() / "old.pdf";
    writeBytes(path, oldBytes);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    FaultyCalls calls({Call::open, "old.pdf.*", 1, EACCES});
    EXPECT_TRUE(run(calls, path));
    EXPECT_TRUE(calls.struck());
    const auto bytes = readBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), newBytes);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(namesIn(dir.path()).size(), 1u);
}

// The real calls, with a stop arriving as the run's bytes are synced: after the last label, while
// the closing structures reach the disk.
class StopAtSync : public SystemCalls {
public:
    int fdatasync(int fd) override {
        ::raise(SIGTERM);
        return SystemCalls::fdatasync(fd);
    }
};

TEST(OutputFileFaults, AStopAsTheLastBytesReachTheDiskPutsNothingInPlace) {
    for (const std::string first : {"old.pdf", "sheet.png"}) {
        SCOPED_TRACE(first);
        TempDir dir;
        const bool png = first == "sheet.png";
        const std::vector<std::string> earlier =
            png ? std::vector<std::string>{"sheet.png", "sheet-2.png", "sheet-3.png"} : std::vector<std::string>{first};
        for (const std::string& name : earlier) writeBytes(dir.path() / name, oldBytes);
        const signals::Installation handlers;
        StopAtSync calls;
        auto sink = fileSink(calls, dir.path() / first);
        const auto* bytes = reinterpret_cast<const unsigned char*>(newBytes.data());
        for (std::size_t page = 1; page <= (png ? 2 : 1); ++page)
            ASSERT_TRUE(sink->startPage(page) && sink->write(bytes, newBytes.size()));
        EXPECT_THROW(sink->complete(), Interrupted);
        sink.reset();  // the run given up, as the command's end does
        // The earlier run's pages all as they were, the one past this run's last among them.
        for (const std::string& name : earlier) EXPECT_EQ(readBytes(dir.path() / name), oldBytes) << name;
        EXPECT_EQ(namesIn(dir.path()).size(), earlier.size());
    }
    const signals::Installation forgetsTheStop;  // for the tests after this one
}

}  // namespace
}  // namespace sw::test
