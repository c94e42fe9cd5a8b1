// The printing commands on the printer file under an injected fault: the printout stops with a
// Failure naming the printer and the cause, and every line handed over before is in the file.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "FaultRun.h"
#include "FaultyCalls.h"
#include "doubles/ScriptedProgram.h"
#include "destinations/FilePrinterPort.h"

namespace sw::test {
namespace {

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

void labelSheets(ScriptedProgram& rig, ProgramState& state) {
    writeBytes(rig.file("STKRWRIT.CNF"), {1, 0, 5, 0, 34, 0, 0, 0, 0, 0});
    rig.then([&state] {
        state.labelLine(1) = " Ann Able" + std::string(25, ' ');
        state.labelLine(2) = " 1 Long Road" + std::string(22, ' ');
    });
    rig.press({key::F1, 'e'}).type("1000").press({key::Enter, key::Enter});
}
// Three blocks, each handed over as the question after it waits.
void testLabels(ScriptedProgram& rig, ProgramState&) { rig.press({key::F1, 'a', key::Enter, 'y', 'y', 'n'}); }
void manual(ScriptedProgram& rig, ProgramState&) {
    std::string text;
    for (int n = 1; n <= 1100; ++n) text += "Manual line " + std::to_string(n) + "\r\n";
    writeBytes(rig.file("STKRWRIT.MAN"), std::vector<std::uint8_t>(text.begin(), text.end()));
    rig.press({key::F5, 'y', key::Enter});
}

struct PrintingCase {
    std::string name;
    void (*keys)(ScriptedProgram&, ProgramState&);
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
        {"ManualReadError",
         manual,
         {Call::pread, "STKRWRIT.MAN", 1, EIO},
         "Cannot read STKRWRIT.MAN: Input/output error",
         0},
    };
}

// The program printing into an empty STKRWRIT.PRN, which makes the printer file the printer.
struct FilePrinting {
    FilePrinting(ScriptedProgram& rig, void (*keys)(ScriptedProgram&, ProgramState&)) : rig_(rig) {
        writeBytes(rig.file("STKRWRIT.PRN"), {});
        keys(rig, state);
    }
    void run() { runProgram(platform, state); }
    ScriptedProgram& rig_;
    PresentingDisplay display;
    FilePrinterPort port{rig_.calls, rig_.file("STKRWRIT.PRN"), display};
    Printer printer{port, display};
    const Platform platform{rig_.screen, rig_.keyboard, display, rig_.speaker, printer, rig_.calls, rig_.dir.path()};
    ProgramState state;
};

class PrintingFaults : public testing::TestWithParam<PrintingCase> {};

TEST_P(PrintingFaults, StopNamingThePrinterWithEveryLineHandedOverBeforeInTheFile) {
    const PrintingCase& c = GetParam();
    std::string whole;
    {
        ScriptedProgram rig;
        FilePrinting printing(rig, c.keys);
        EXPECT_THROW(printing.run(), ScriptEnded);
        const auto bytes = readBytes(rig.file("STKRWRIT.PRN"));
        whole.assign(bytes.begin(), bytes.end());
    }
    FaultyCalls calls(c.fault);
    ScriptedProgram rig(calls);
    FilePrinting printing(rig, c.keys);
    expectStoppedByFault(
        calls, [&] { printing.run(); }, c.message);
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
