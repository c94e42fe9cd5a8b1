// Every write path, and the reads of start-up, under an injected fault: the program stops with a
// Failure naming the file and the cause, and what was on the disk before the fault is still there.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "FaultRun.h"
#include "FaultyCalls.h"
#include "LibraryCases.h"
#include "doubles/ScriptedProgram.h"
#include "files/FileReplacement.h"
#include "model/Failure.h"
#include "destinations/FilePrinterPort.h"

namespace sw::test {
namespace {

// A configuration the user made permanent before: three labels across.
const std::vector<std::uint8_t> savedConfig = [] {
    std::vector<std::uint8_t> bytes(128, 0);
    const std::uint8_t record[] = {3, 0, 5, 0, 34, 0, 1, 0, 0, 0};
    std::copy(std::begin(record), std::end(record), bytes.begin());
    return bytes;
}();

// The ways to reach a write. Start-up reads the configuration before any key.
const std::vector<int> atStartUp = {};
const std::vector<int> makeConfigPermanent = {key::F1, 'c', 'b', '2', key::Enter, key::Enter, 'y'};

struct FaultCase {
    const char* name;
    const std::vector<int>& keys;
    Fault fault;
    const char* message;
    // The fault struck after the bytes were handed to the system: they may or may not be on the
    // disk, but nothing else is lost.
    bool afterWrite = false;
};

// The configuration file is opened once at start-up and once more to be made permanent.
// A case a row.
// clang-format off
const FaultCase faultCases[] = {
    // A configuration the user may only read is read (test_read_only); other refusals stop the start.
    {"StartUpOpenFails", atStartUp, {Call::open, "STKRWRIT.CNF", 1, EIO},
     "Cannot open STKRWRIT.CNF: Input/output error"},
    {"StartUpReadError", atStartUp, {Call::pread, "STKRWRIT.CNF", 1, EIO},
     "Cannot read STKRWRIT.CNF: Input/output error"},
    {"ConfigDiskFull", makeConfigPermanent, {Call::pwrite, "STKRWRIT.CNF", 1, ENOSPC},
     "Cannot write STKRWRIT.CNF: No space left on device"},
    {"ConfigWriteError", makeConfigPermanent, {Call::pwrite, "STKRWRIT.CNF", 1, EIO},
     "Cannot write STKRWRIT.CNF: Input/output error"},
    {"ConfigReadBeforeWrite", makeConfigPermanent, {Call::pread, "STKRWRIT.CNF", 2, EIO},
     "Cannot read STKRWRIT.CNF: Input/output error"},
    {"ConfigSyncError", makeConfigPermanent, {Call::fdatasync, "STKRWRIT.CNF", 1, EIO},
     "Cannot write STKRWRIT.CNF: Input/output error", true},
    {"ConfigCloseError", makeConfigPermanent, {Call::close, "STKRWRIT.CNF", 2, EIO},
     "Cannot close STKRWRIT.CNF: Input/output error", true},
    {"ConfigPermissionDenied", makeConfigPermanent, {Call::open, "STKRWRIT.CNF", 2, EACCES},
     "Cannot open STKRWRIT.CNF: Permission denied"},
    {"ConfigReadOnlyDirectory", makeConfigPermanent, {Call::open, "STKRWRIT.CNF", 2, EROFS},
     "Cannot open STKRWRIT.CNF: Read-only file system"},
};
// clang-format on

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, StopTheProgramNamingFileAndCauseAndKeepWhatWasSaved) {
    const FaultCase& c = GetParam();
    FaultyCalls calls(c.fault);
    ScriptedProgram rig(calls);
    writeBytes(rig.file("STKRWRIT.CNF"), savedConfig);
    for (int code : c.keys) rig.keyboard.push(static_cast<std::uint8_t>(code));
    expectStoppedByFault(
        calls, [&] { rig.runProgram(); }, c.message);
    // A fault before the write leaves the old file; the next start-up finds the configuration
    // made permanent before, or after a late fault the new one, never a mixture.
    if (!c.afterWrite) {
        EXPECT_EQ(readBytes(rig.file("STKRWRIT.CNF")), savedConfig);
    }
    EXPECT_EQ(readBytes(rig.file("STKRWRIT.CNF")).size(), 128u);
    rig.start();  // a fresh start-up on the files left
    EXPECT_EQ(rig.state.config.labelsAcross, 3);
    EXPECT_EQ(rig.state.config.linesPerLabel, c.afterWrite ? 2 : 5);
}

INSTANTIATE_TEST_SUITE_P(WritePaths, Faults, testing::ValuesIn(faultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The printer file under the same faults: each printout line is written as it is printed, and a
// fault stops the printout with a message naming the printer and the cause.
struct PrinterCase {
    const char* name;
    Fault fault;
    const char* message;
};
const PrinterCase printerCases[] = {
    {"OpenDenied", {Call::open, "STKRWRIT.PRN", 1, EACCES}, "Cannot open the printer STKRWRIT.PRN: Permission denied"},
    {"ReadOnly", {Call::open, "STKRWRIT.PRN", 1, EROFS}, "Cannot open the printer STKRWRIT.PRN: Read-only file system"},
    {"DiskFull",
     {Call::write, "STKRWRIT.PRN", 2, ENOSPC},
     "Cannot write to the printer STKRWRIT.PRN: No space left on device"},
    {"WriteError",
     {Call::write, "STKRWRIT.PRN", 3, EIO},
     "Cannot write to the printer STKRWRIT.PRN: Input/output error"},
    {"CloseError",
     {Call::close, "STKRWRIT.PRN", 1, EIO},
     "Cannot finish the printout on the printer STKRWRIT.PRN: Input/output error"},
};

class PrinterFaults : public testing::TestWithParam<PrinterCase> {};

TEST_P(PrinterFaults, StopThePrintoutNamingThePrinterAndTheCause) {
    const PrinterCase& c = GetParam();
    TempDir dir;
    WaitCountingDisplay display;
    FaultyCalls calls(c.fault);
    FilePrinterPort port(calls, dir.path() / "STKRWRIT.PRN", display);
    Printer printer(port, display);
    int linesDone = 0;
    try {
        // Each line flushed as a present would flush it, so that the n-th write is the n-th line.
        for (; linesDone < 5; ++linesDone) {
            printer.printLine("line " + std::to_string(linesDone + 1));
            printer.flush();
        }
        printer.endPrintout();
        ADD_FAILURE() << "the printout ran on past the fault";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), c.message);
    }
    EXPECT_TRUE(calls.struck());
    // The lines before the fault went out as they were printed.
    std::string before;
    for (int i = 1; i <= std::min(linesDone, c.fault.nth - 1); ++i) before += "line " + std::to_string(i) + "\r\n";
    if (c.fault.call == Call::write) {
        const auto bytes = readBytes(dir.path() / "STKRWRIT.PRN");
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Printer, PrinterFaults, testing::ValuesIn(printerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The library under the same faults, in a save and in a delete. The delete replaces the file
// through a fresh one beside it; where that fails it shifts the records in place, as it does for
// a library under a symbolic link. Either the change runs to its end, or it stops with a message;
// then every label saved before still loads.
struct LibraryCase {
    std::string name;
    void (*keys)(ScriptedProgram&);
    Fault fault;
    // Empty where the delete goes on in place and the program with it.
    std::string message;
    bool linked = false;
};

std::vector<LibraryCase> libraryCases() {
    const std::string lbs = "STKRWRIT.LBS";
    std::vector<LibraryCase> cases = {
        // A save: the count is read (open 1), the label written as a new record (open 2), then
        // record 1 with the new count (open 3).
        {"SaveCountReadError", saveOmega, {Call::pread, lbs, 1, EIO}, "Cannot read STKRWRIT.LBS: Input/output error"},
        {"SaveDenied", saveOmega, {Call::open, lbs, 2, EACCES}, "Cannot open STKRWRIT.LBS: Permission denied"},
        {"SaveReadOnly", saveOmega, {Call::open, lbs, 3, EROFS}, "Cannot open STKRWRIT.LBS: Read-only file system"},
        {"SaveDiskFull",
         saveOmega,
         {Call::pwrite, lbs, 1, ENOSPC},
         "Cannot write STKRWRIT.LBS: No space left on device"},
        {"SaveWriteTakesNothing",
         saveOmega,
         {Call::pwrite, lbs, 1, 0},
         "Cannot write STKRWRIT.LBS: No space left on device"},
        {"SaveRecordSyncError",
         saveOmega,
         {Call::fdatasync, lbs, 1, EIO},
         "Cannot write STKRWRIT.LBS: Input/output error"},
        {"SaveCountWriteError",
         saveOmega,
         {Call::pwrite, lbs, 2, EIO},
         "Cannot write STKRWRIT.LBS: Input/output error"},
        {"SaveCountSyncError",
         saveOmega,
         {Call::fdatasync, lbs, 2, EIO},
         "Cannot write STKRWRIT.LBS: Input/output error"},
        {"SaveCloseError", saveOmega, {Call::close, lbs, 2, EIO}, "Cannot close STKRWRIT.LBS: Input/output error"},
        // A delete whose fresh file fails: the shift in place takes over and completes.
        {"DeleteFreshFileRefused", deleteBeta, {Call::open, lbs + ".*", 1, ENOSPC}, ""},
        {"DeleteFreshFileDiskFull", deleteBeta, {Call::write, lbs + ".*", 1, ENOSPC}, ""},
        {"DeleteFreshFileTakesNothing", deleteBeta, {Call::write, lbs + ".*", 1, 0}, ""},
        {"DeleteFreshFileWriteError", deleteBeta, {Call::write, lbs + ".*", 1, EIO}, ""},
        {"DeleteFreshFileSyncError", deleteBeta, {Call::fdatasync, lbs + ".*", 1, EIO}, ""},
        {"DeleteFreshFileCloseError", deleteBeta, {Call::close, lbs + ".*", 1, EIO}, ""},
        {"DeleteRenameRefused", deleteBeta, {Call::rename, lbs + ".*", 1, EACCES}, ""},
        // The new library stands but the directory could not be synced.
        {"DeleteDirectorySyncError",
         deleteBeta,
         {Call::fsync, "", 1, EIO},
         "Cannot write STKRWRIT.LBS: Input/output error"},
        // In place: the directory's reads, then for BETA, second of six, five records shifted
        // and record 1 written.
        {"DeleteShiftReadError",
         deleteBeta,
         {Call::pread, lbs, 10, EIO},
         "Cannot read STKRWRIT.LBS: Input/output error",
         true},
        {"DeleteShiftDiskFull",
         deleteBeta,
         {Call::pwrite, lbs, 3, ENOSPC},
         "Cannot write STKRWRIT.LBS: No space left on device",
         true},
    };
    for (int k = 1; k <= 6; ++k)
        cases.push_back({"DeleteShiftSyncError" + std::to_string(k),
                         deleteBeta,
                         {Call::fdatasync, lbs, k, EIO},
                         "Cannot write STKRWRIT.LBS: Input/output error",
                         true});
    return cases;
}

class LibraryFaults : public testing::TestWithParam<LibraryCase> {};

TEST_P(LibraryFaults, EndTheChangeOrStopNamingFileAndCauseAndEveryLabelLoads) {
    const LibraryCase& c = GetParam();
    const char* held = c.linked ? "library.real" : "STKRWRIT.LBS";
    const Bytes before = libraryOf(savedBefore);
    Bytes after;
    {
        ScriptedProgram rig;
        writeBytes(rig.file("STKRWRIT.LBS"), before);
        c.keys(rig);
        rig.run();
        after = readBytes(rig.file("STKRWRIT.LBS"));
    }
    FaultyCalls calls(c.fault);
    ScriptedProgram rig(calls);
    writeBytes(rig.file(held), before);
    if (c.linked) std::filesystem::create_symlink(held, rig.file("STKRWRIT.LBS"));
    c.keys(rig);
    {
        try {
            rig.runProgram();
            ADD_FAILURE() << "the program ran on past the end of its keys";
        } catch (const ScriptEnded&) {
            EXPECT_EQ(c.message, "") << "the fault did not stop the program";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.what(), c.message);
        }
        EXPECT_TRUE(calls.struck());
    }
    const Bytes left = readBytes(rig.file(held));
    if (c.message.empty()) {
        EXPECT_EQ(left, after) << "the shift in place did not complete";
    }
    EXPECT_EQ(libraryProblem(left, before, after), "");
    expectEveryLabelLoads(left, c.keys == deleteBeta ? "BETA" : "", c.name);
    // No fresh file is left beside the library.
    for (const auto& entry : std::filesystem::directory_iterator(rig.dir.path()))
        EXPECT_EQ(entry.path().filename().string().rfind("STKRWRIT.LBS.", 0), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Library, LibraryFaults, testing::ValuesIn(libraryCases()),
                         [](const auto& info) { return info.param.name; });

// A write that takes nothing does not take the place of one that fails: the replacement is given
// up, the old file left as it was and no fresh file beside it.
TEST(FileReplacement, AWriteThatTakesNothingGivesTheReplacementUp) {
    TempDir dir;
    const auto path = dir.path() / "STKRWRIT.LBS";
    const Bytes before(256, 1);
    writeBytes(path, before);
    {
        FaultyCalls calls({Call::write, "STKRWRIT.LBS.*", 1, 0});
        EXPECT_FALSE(replaceFile(calls, path, Bytes(128, 2), nullptr));
        EXPECT_TRUE(calls.struck());
    }
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(namesIn(dir.path()).size(), 1u);
}

}  // namespace
}  // namespace sw::test
