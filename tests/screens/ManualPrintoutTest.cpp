/*
 * Plays the whole program against a scripted keyboard and a recording printer port, and checks
 * what printing the manual sends out, shows and sounds. Keys and checks are queued with press and
 * then, and nothing happens until run plays them in that order. The same numbered lines are built
 * twice, as a file and as expected bytes, so the output can be compared exactly. Checks made while
 * lines go out hang on the port's write hook, because the script's own checks sit between keys.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PrintedLines.h"

namespace sw::test {
namespace {

constexpr char shade = '\xB1';

// A manual of `count` numbered lines, "Line n", ended CR LF.
void writeManual(const std::filesystem::path& path, int count) {
    std::ofstream out(path, std::ios::binary);
    for (int n = 1; n <= count; ++n) out << "Manual line " << n << "\r\n";
}

// Has to stay byte for byte what writeManual puts in the file, line ends included, because the
// tests compare it with what the port received.
std::string manualBytes(int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) bytes += "Manual line " + std::to_string(n) + "\r\n";
    return bytes;
}

// The blank after the first \xBA also ends the hex escape; without it the F and the 1 would be
// read as further hex digits.
const std::string welcomeRow10 = "                   \xBA F1 \xBA  -  Make some Mailing Labels";

// At the welcome menu with the manual in place, through the confirmation and the printer prompt.
std::unique_ptr<ScriptedProgram> printing(int lines) {
    auto rig = std::make_unique<ScriptedProgram>();
    writeManual(rig->file("STKRWRIT.MAN"), lines);
    rig->press({key::F5, 'y', key::Enter});
    return rig;
}

TEST(PrintManual, PrintsExactlyTheFirst1039Lines) {
    // 61 lines more than are printed, so the stop comes from the limit and not from the end of the
    // file.
    auto rig = printing(1100);
    rig->run();
    EXPECT_EQ(rig->printerPort.received, manualBytes(1039));
    EXPECT_EQ(rig->printerPort.titles, std::vector<std::string>{"Stickerwrite manual"});
    EXPECT_EQ(rig->text(10), welcomeRow10) << "the function-key menu again";
}

TEST(PrintManual, ConfirmationAndPrinterPrompt) {
    auto rig = std::make_unique<ScriptedProgram>();
    writeManual(rig->file("STKRWRIT.MAN"), 1039);
    rig->press({key::F5}).then([&] {
        EXPECT_EQ(rig->text(10), std::string(17, ' ') + "The manual to this program is 16 pages long.");
        EXPECT_EQ(rig->text(12), std::string(17, ' ') + "Are you sure you want to print a copy? (Y/N):");
        // The question starts in column 18 and is 45 characters long, so it ends in column 62 and
        // the cursor waits right behind the colon.
        EXPECT_EQ(rig->screen.cursorColumn(), 63);
    });
    rig->press({'Y'}).then([&] {
        EXPECT_EQ(rig->text(10), std::string(22, ' ') + "Prepare Printer to Receive Manual");
        EXPECT_EQ(rig->text(12), std::string(18, ' ') + "Press <Return> to Print or <Esc> to Abort");
    });
    rig->press({'x'}).run();  // any key but Esc prints
    EXPECT_EQ(rig->printerPort.received, manualBytes(1039));
}

TEST(PrintManual, NoAndEscPrintNothingAndReturnToTheWelcomeMenu) {
    const struct {
        std::vector<int> keys;
        std::vector<float> tones;  // after F5's click
    } cases[] = {
        {{'n'}, click},
        {{key::Enter}, click},
        {{'y', key::Esc}, {2600, 1000, 300}},
    };
    for (const auto& c : cases) {
        auto rig = std::make_unique<ScriptedProgram>();
        writeManual(rig->file("STKRWRIT.MAN"), 1039);
        rig->press({key::F5});
        // Queued behind F5, so its click is dropped and the tones compared below come from the
        // case's own keys.
        rig->then([&] { rig->forgetTones(); });
        for (int k : c.keys) rig->press({k});
        rig->then([&] {
            EXPECT_EQ(rig->heard(), c.tones);
            EXPECT_EQ(rig->text(10), welcomeRow10);
            EXPECT_EQ(rig->text(12).find("Are you sure"), std::string::npos);
        });
        rig->run();
        EXPECT_EQ(rig->printerPort.printouts, 0) << c.keys.size();
    }
}

TEST(PrintManual, AMissingManualIsTheOneFailureCaught) {
    auto rig = std::make_unique<ScriptedProgram>();
    rig->press({key::F5});
    rig->then([&] {
        EXPECT_EQ(rig->text(10), std::string(15, ' ') + "The Text file containing the Instruction Manual");
        EXPECT_EQ(rig->text(11), std::string(19, ' ') + "Is not present on the current Disk.");
        // F5's click, then the alarm: the pair 1000, 300 four times.
        EXPECT_EQ(rig->heard(), (std::vector<float>{2600, 1000, 300, 1000, 300, 1000, 300, 1000, 300}));
        rig->forgetTones();
    });
    rig->press({'q'}).then([&] {
        EXPECT_TRUE(rig->heard().empty()) << "the key after the alarm does not click";
        EXPECT_EQ(rig->text(10), welcomeRow10);
    });
    rig->run();
    EXPECT_EQ(rig->printerPort.printouts, 0);
}

TEST(PrintManual, TheInstalledManualServesWhenNoneIsBeside) {
    for (bool beside : {false, true}) {
        ScriptedProgram rig;
        TempDir data;
        writeManual(data.path() / "STKRWRIT.MAN", 1039);
        if (beside) {
            // 3117 bare newlines, more than the limit and unlike the installed text, so the output
            // tells which of the two files was read.
            std::ofstream(rig.file("STKRWRIT.MAN"), std::ios::binary) << std::string(1039 * 3, '\n');
        }
        // Put together by hand because the last argument, the directory of the installed manual,
        // has to point at this test's own data directory.
        const Platform platform{rig.screen,  rig.keyboard, rig.display,    rig.speaker,
                                rig.printer, rig.calls,    rig.dir.path(), data.path()};
        ProgramState state;
        rig.press({key::F5, 'y', ' '});
        try {
            runProgram(platform, state);
        } catch (const ScriptEnded&) {
        }
        EXPECT_EQ(rig.printerPort.received,
                  beside ? printerLines(std::vector<std::string>(1039, "")) : manualBytes(1039));
    }
}

TEST(PrintManual, CountersAsEachLineGoesOut) {
    auto rig = printing(1100);
    auto& shots = recordRows(*rig, {10, 13, 15, 18, 20});
    rig->run();
    // Has to be fatal: the cases below index up to shots[1038].
    ASSERT_EQ(shots.size(), 1039u);
    const struct {
        int n;
        const char* page;
        const char* line;
        const char* percent;
        int bar;
    } cases[] = {
        {1, " 1 ", " 1 ", " 0 ", 0},         {65, " 1 ", " 65 ", " 6 ", 4},    {66, " 2 ", " 0 ", " 6 ", 4},
        {11, " 1 ", " 11 ", " 1 ", 1},       {990, " 16 ", " 0 ", " 95 ", 67}, {1038, " 16 ", " 48 ", " 99 ", 69},
        {1039, " 16 ", " 49 ", " 100 ", 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const auto& rows = shots[static_cast<std::size_t>(c.n - 1)].rows;
        EXPECT_EQ(shots[static_cast<std::size_t>(c.n - 1)].bytes, "Manual line " + std::to_string(c.n) + "\r\n");
        EXPECT_EQ(rows[0], "For an average speed printer, this manual will take about 15 Minutes to print.");
        EXPECT_EQ(rows[1], std::string(29, ' ') + "Page " + c.page + " of  16 .");
        EXPECT_EQ(rows[2], std::string(33, ' ') + "Line " + c.line + ".");
        EXPECT_EQ(rows[3], std::string(24, ' ') + "This printing is" + c.percent + "% done.");
        // The row holds 70 shaded characters at every stage, so its text cannot show progress; the
        // colours, checked in the next test, do.
        EXPECT_EQ(rows[4], "    " + std::string(70, shade));
    }
    // From two digits to one the display is a character shorter: its last blank covers the old
    // full stop.
    EXPECT_EQ(shots[64].rows[2], std::string(33, ' ') + "Line  65 .");
    EXPECT_EQ(shots[65].rows[2], std::string(33, ' ') + "Line  0 .");
}

TEST(PrintManual, ColoursOfTheCountersAndTheBar) {
    auto rig = printing(1039);
    rig->printerPort.onWrite = [&](std::string_view) {
        if (rig->printerPort.writes != 989) return;  // line 990: 95 percent, 67 bright
        const auto& s = rig->screen;
        EXPECT_EQ(s.cellAt(13, 35), (Cell{' ', 0, 7})) << "the highlight covers the blank before";
        EXPECT_EQ(s.cellAt(13, 38), (Cell{' ', 0, 7})) << "and after the page";
        EXPECT_EQ(s.cellAt(13, 39), (Cell{' ', 15, 0}));
        EXPECT_EQ(s.cellAt(15, 40), (Cell{'0', 0, 7}));
        // The bar starts in column 5, so its 67 bright cells end at 5 + 66 and the next cell is
        // the first dim one.
        EXPECT_EQ(s.cellAt(20, 5 + 66), (Cell{static_cast<std::uint8_t>(shade), 15, 0}));
        EXPECT_EQ(s.cellAt(20, 5 + 67), (Cell{static_cast<std::uint8_t>(shade), 7, 0}));
    };
    rig->run();
    EXPECT_EQ(rig->printerPort.writes, 1039);
}

TEST(PrintManual, AShortManualStopsAfterItsLastLineAndKeepsTheLabel) {
    auto rig = std::make_unique<ScriptedProgram>();
    // Covers an empty line, a line of 81 characters that goes on after 80, and a last line without
    // a line end.
    std::ofstream(rig->file("STKRWRIT.MAN"), std::ios::binary) << "one\r\n\r\n" << std::string(81, 'w') << "\r\nlast";
    // Placed in memory before F5, to show that reading and printing the manual leaves the label
    // alone.
    rig->then([&] { rig->state.labelLine(1) = " Kept"; });
    rig->press({key::F5, 'y', key::Enter}).then([&] {
        EXPECT_EQ(rig->text(10), welcomeRow10);
        EXPECT_EQ(rig->text(22), "") << "the work area blanked";
    });
    rig->run();
    EXPECT_EQ(rig->printerPort.received, printerLines({"one", "", std::string(80, 'w'), "w", "last"}));
    EXPECT_EQ(rig->state.labelLine(1), " Kept");

    auto empty = std::make_unique<ScriptedProgram>();
    // A count of 0 still creates the file, so this is an empty manual and not a missing one: no
    // alarm, and no printout is started.
    writeManual(empty->file("STKRWRIT.MAN"), 0);
    empty->press({key::F5, 'y', key::Enter}).then([&] { EXPECT_EQ(empty->text(10), welcomeRow10); });
    empty->run();
    EXPECT_EQ(empty->printerPort.printouts, 0);
}

}  // namespace
}  // namespace sw::test
