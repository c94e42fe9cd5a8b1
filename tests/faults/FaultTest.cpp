// Every write path, and the reads of start-up, under an injected fault: the program stops with a
// Failure naming the file and the cause, and what was on the disk before the fault is still there.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "FaultyCalls.h"
#include "Rig.h"
#include "platform/Failure.h"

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
const FaultCase faultCases[] = {
    {"StartUpOpenDenied", atStartUp, {Call::open, "STKRWRIT.CNF", 1, EACCES},
     "Cannot open STKRWRIT.CNF: Permission denied"},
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

class Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Faults, StopTheProgramNamingFileAndCauseAndKeepWhatWasSaved) {
    const FaultCase& c = GetParam();
    Rig rig;
    writeBytes(rig.file("STKRWRIT.CNF"), savedConfig);
    for (int code : c.keys) rig.keyboard.push(static_cast<std::uint8_t>(code));
    {
        FaultyCalls calls(c.fault);
        try {
            rig.program.run();
            ADD_FAILURE() << "the program ran on past the fault";
        } catch (const ScriptEnded&) {
            ADD_FAILURE() << "the fault did not stop the program";
        } catch (const Failure& failure) {
            EXPECT_STREQ(failure.what(), c.message);
        }
        EXPECT_TRUE(calls.struck());
    }
    // A fault before the write leaves the old file; the next start-up finds the configuration
    // made permanent before, or after a late fault the new one, never a mixture.
    if (!c.afterWrite) {
        EXPECT_EQ(readBytes(rig.file("STKRWRIT.CNF")), savedConfig);
    }
    EXPECT_EQ(readBytes(rig.file("STKRWRIT.CNF")).size(), 128u);
    Program again(Platform{rig.screen, rig.keyboard, rig.display, rig.speaker, rig.printer, rig.dir.path()});
    again.start();
    EXPECT_EQ(again.state.config.labelsAcross, 3);
    EXPECT_EQ(again.state.config.linesPerLabel, c.afterWrite ? 2 : 5);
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
    {"DiskFull", {Call::write, "STKRWRIT.PRN", 2, ENOSPC},
     "Cannot write to the printer STKRWRIT.PRN: No space left on device"},
    {"WriteError", {Call::write, "STKRWRIT.PRN", 3, EIO}, "Cannot write to the printer STKRWRIT.PRN: Input/output error"},
    {"CloseError", {Call::close, "STKRWRIT.PRN", 1, EIO},
     "Cannot finish the printout on the printer STKRWRIT.PRN: Input/output error"},
};

class PrinterFaults : public testing::TestWithParam<PrinterCase> {};

TEST_P(PrinterFaults, StopThePrintoutNamingThePrinterAndTheCause) {
    const PrinterCase& c = GetParam();
    TempDir dir;
    QuietDisplay display;
    FilePrinterPort port(dir.path() / "STKRWRIT.PRN", display);
    Printer printer(port, display);
    FaultyCalls calls(c.fault);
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

}  // namespace
}  // namespace sw::test
