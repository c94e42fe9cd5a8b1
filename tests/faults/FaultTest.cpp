// Every write path, and the reads of start-up, under an injected fault: the program stops with a
// Failure naming the file and the cause, and what was on the disk before the fault is still there.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "FaultyCalls.h"
#include "LibraryCases.h"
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

// The library under the same faults, in a save and in a delete. The delete replaces the file
// through a fresh one beside it; where that fails it shifts the records in place, as it does for
// a library under a symbolic link. Either the change runs to its end, or it stops with a message;
// then every label saved before still loads.
struct LibraryCase {
    std::string name;
    void (*keys)(Rig&);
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
        {"SaveDiskFull", saveOmega, {Call::pwrite, lbs, 1, ENOSPC}, "Cannot write STKRWRIT.LBS: No space left on device"},
        {"SaveRecordSyncError", saveOmega, {Call::fdatasync, lbs, 1, EIO}, "Cannot write STKRWRIT.LBS: Input/output error"},
        {"SaveCountWriteError", saveOmega, {Call::pwrite, lbs, 2, EIO}, "Cannot write STKRWRIT.LBS: Input/output error"},
        {"SaveCountSyncError", saveOmega, {Call::fdatasync, lbs, 2, EIO}, "Cannot write STKRWRIT.LBS: Input/output error"},
        {"SaveCloseError", saveOmega, {Call::close, lbs, 2, EIO}, "Cannot close STKRWRIT.LBS: Input/output error"},
        // A delete whose fresh file fails: the shift in place takes over and completes.
        {"DeleteFreshFileRefused", deleteBeta, {Call::open, lbs + ".*", 1, ENOSPC}, ""},
        {"DeleteFreshFileDiskFull", deleteBeta, {Call::write, lbs + ".*", 1, ENOSPC}, ""},
        {"DeleteFreshFileWriteError", deleteBeta, {Call::write, lbs + ".*", 1, EIO}, ""},
        {"DeleteFreshFileSyncError", deleteBeta, {Call::fdatasync, lbs + ".*", 1, EIO}, ""},
        {"DeleteFreshFileCloseError", deleteBeta, {Call::close, lbs + ".*", 1, EIO}, ""},
        {"DeleteRenameRefused", deleteBeta, {Call::rename, lbs + ".*", 1, EACCES}, ""},
        // The new library stands but the directory could not be synced.
        {"DeleteDirectorySyncError", deleteBeta, {Call::fsync, "", 1, EIO}, "Cannot write STKRWRIT.LBS: Input/output error"},
        // In place: the directory's reads, then for BETA, second of six, five records shifted
        // and record 1 written.
        {"DeleteShiftReadError", deleteBeta, {Call::pread, lbs, 10, EIO}, "Cannot read STKRWRIT.LBS: Input/output error", true},
        {"DeleteShiftDiskFull", deleteBeta, {Call::pwrite, lbs, 3, ENOSPC}, "Cannot write STKRWRIT.LBS: No space left on device", true},
    };
    for (int k = 1; k <= 6; ++k)
        cases.push_back({"DeleteShiftSyncError" + std::to_string(k), deleteBeta, {Call::fdatasync, lbs, k, EIO},
                         "Cannot write STKRWRIT.LBS: Input/output error", true});
    return cases;
}

class LibraryFaults : public testing::TestWithParam<LibraryCase> {};

TEST_P(LibraryFaults, EndTheChangeOrStopNamingFileAndCauseAndEveryLabelLoads) {
    const LibraryCase& c = GetParam();
    const char* held = c.linked ? "library.real" : "STKRWRIT.LBS";
    const Bytes before = libraryOf(savedBefore);
    Bytes after;
    {
        Rig rig;
        writeBytes(rig.file("STKRWRIT.LBS"), before);
        c.keys(rig);
        rig.run();
        after = readBytes(rig.file("STKRWRIT.LBS"));
    }
    Rig rig;
    writeBytes(rig.file(held), before);
    if (c.linked) std::filesystem::create_symlink(held, rig.file("STKRWRIT.LBS"));
    c.keys(rig);
    {
        FaultyCalls calls(c.fault);
        try {
            rig.program.run();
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

// The printing commands on the printer file under the same faults. Lines for a regular file are
// gathered and handed over at each present; this display presents every hundred outputs, so the
// nth write is the nth hundred: lines, but rows of six once the first row shows the printer gathers.
class PresentingDisplay : public Display {
public:
    static constexpr int outputsPerPresent = 100;
    void beforeWait() override { presenting(); }
    void duringOutput() override {
        if (++outputs_ % outputsPerPresent == 0) presenting();
    }

private:
    int outputs_ = 0;
};

void labelSheets(Rig& rig, Program& program) {
    writeBytes(rig.file("STKRWRIT.CNF"), {1, 0, 5, 0, 34, 0, 0, 0, 0, 0});
    rig.then([&program] {
        program.state.labelLine(1) = " Ann Able" + std::string(25, ' ');
        program.state.labelLine(2) = " 1 Long Road" + std::string(22, ' ');
    });
    rig.press({key::F1, 'e'}).type("1000").press({key::Enter, key::Enter});
}
// Three blocks, each handed over as the question after it waits.
void testLabels(Rig& rig, Program&) { rig.press({key::F1, 'a', key::Enter, 'y', 'y', 'n'}); }
void manual(Rig& rig, Program&) {
    std::string text;
    for (int n = 1; n <= 1100; ++n) text += "Manual line " + std::to_string(n) + "\r\n";
    writeBytes(rig.file("STKRWRIT.MAN"), std::vector<std::uint8_t>(text.begin(), text.end()));
    rig.press({key::F5, 'y', key::Enter});
}

struct PrintingCase {
    std::string name;
    void (*keys)(Rig&, Program&);
    Fault fault;
    const char* message;
    // The lines in the printer file afterwards: those handed over before the failed write.
    int linesKept;
};

std::vector<PrintingCase> printingCases() {
    const std::string prn = "STKRWRIT.PRN";
    const char* denied = "Cannot open the printer STKRWRIT.PRN: Permission denied";
    const char* full = "Cannot write to the printer STKRWRIT.PRN: No space left on device";
    const char* error = "Cannot write to the printer STKRWRIT.PRN: Input/output error";
    const char* unfinished = "Cannot finish the printout on the printer STKRWRIT.PRN: Input/output error";
    const int every = PresentingDisplay::outputsPerPresent, sheet = 6000, block = 6, manualLines = 1039;
    return {
        {"SheetsDenied", labelSheets, {Call::open, prn, 1, EACCES}, denied, 0},
        {"SheetsFirstWriteDiskFull", labelSheets, {Call::write, prn, 1, ENOSPC}, full, 0},
        {"SheetsFirstWriteError", labelSheets, {Call::write, prn, 1, EIO}, error, 0},
        {"SheetsThirdWriteDiskFull", labelSheets, {Call::write, prn, 3, ENOSPC}, full, 6 * (2 * every - 5)},
        {"SheetsTenthWriteError", labelSheets, {Call::write, prn, 10, EIO}, error, 6 * (9 * every - 5)},
        {"SheetsCloseError", labelSheets, {Call::close, prn, 1, EIO}, unfinished, sheet},
        {"TestLabelsDenied", testLabels, {Call::open, prn, 1, EACCES}, denied, 0},
        {"TestLabelsFirstWriteDiskFull", testLabels, {Call::write, prn, 1, ENOSPC}, full, 0},
        {"TestLabelsThirdWriteError", testLabels, {Call::write, prn, 3, EIO}, error, 2 * block},
        {"TestLabelsCloseError", testLabels, {Call::close, prn, 1, EIO}, unfinished, 3 * block},
        {"ManualDenied", manual, {Call::open, prn, 1, EACCES}, denied, 0},
        {"ManualFirstWriteDiskFull", manual, {Call::write, prn, 1, ENOSPC}, full, 0},
        {"ManualFifthWriteError", manual, {Call::write, prn, 5, EIO}, error, 4 * every},
        {"ManualCloseError", manual, {Call::close, prn, 1, EIO}, unfinished, manualLines},
        {"ManualReadError", manual, {Call::pread, "STKRWRIT.MAN", 1, EIO}, "Cannot read STKRWRIT.MAN: Input/output error", 0},
    };
}

// The program printing into an empty STKRWRIT.PRN, which makes the printer file the printer.
struct FilePrinting {
    FilePrinting(Rig& rig, void (*keys)(Rig&, Program&)) : rig_(rig) {
        writeBytes(rig.file("STKRWRIT.PRN"), {});
        keys(rig, program);
    }
    void run() { program.run(); }
    Rig& rig_;
    PresentingDisplay display;
    FilePrinterPort port{rig_.file("STKRWRIT.PRN"), display};
    Printer printer{port, display};
    Program program{Platform{rig_.screen, rig_.keyboard, display, rig_.speaker, printer, rig_.dir.path()}};
};

class PrintingFaults : public testing::TestWithParam<PrintingCase> {};

TEST_P(PrintingFaults, StopNamingThePrinterWithEveryLineHandedOverBeforeInTheFile) {
    const PrintingCase& c = GetParam();
    std::string whole;
    {
        Rig rig;
        FilePrinting printing(rig, c.keys);
        EXPECT_THROW(printing.run(), ScriptEnded);
        const auto bytes = readBytes(rig.file("STKRWRIT.PRN"));
        whole.assign(bytes.begin(), bytes.end());
    }
    Rig rig;
    FilePrinting printing(rig, c.keys);
    {
        FaultyCalls calls(c.fault);
        try {
            printing.run();
            ADD_FAILURE() << "the program ran on past the end of its keys";
        } catch (const ScriptEnded&) {
            ADD_FAILURE() << "the fault did not stop the program";
        } catch (const Failure& failure) {
            EXPECT_STREQ(failure.what(), c.message);
        }
        EXPECT_TRUE(calls.struck());
    }
    const auto bytes = readBytes(rig.file("STKRWRIT.PRN"));
    const std::string kept(bytes.begin(), bytes.end());
    std::size_t lines = 0;
    for (std::size_t at = kept.find("\r\n"); at != std::string::npos; at = kept.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, static_cast<std::size_t>(c.linesKept));
    EXPECT_EQ(whole.compare(0, kept.size(), kept), 0) << "the file is not the start of the printout";
}

INSTANTIATE_TEST_SUITE_P(Printing, PrintingFaults, testing::ValuesIn(printingCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sw::test
