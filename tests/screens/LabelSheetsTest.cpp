/*
 * Checks what printing a label sends to the printer and what the screen shows meanwhile.
 * atLabelMenu() prepares a program at the label menu with a given sheet layout and label; the keys
 * that follow choose printing, give a count and answer the printer prompt. sheetRow() and rows()
 * build the expected bytes independently, to be compared with what the scripted printer port
 * received. Hooks on that port look at the screen in the middle of a printout, when the counters
 * and the bar are still there.
 */
#include <gtest/gtest.h>

#include "PrintedLines.h"

namespace sw::test {
namespace {

// Character of the progress bar's frame, 70 of them in row 20. Progress shows in the colour of the
// cells, not in the character.
constexpr char shade = '\xB1';

// The sheet lines of one row: each label line across the sheet, one blank after each copy.
std::vector<std::string> sheetRow(int across, int lines, int chars, int typedLines) {
    std::vector<std::string> row;
    for (int i = 1; i <= lines; ++i) {
        std::string line;
        // A line that was never typed adds nothing but the blank after each copy, so two across
        // give two blanks.
        for (int k = 0; k < across; ++k) line += (i <= typedLines ? labelText(i, chars) : "") + " ";
        row.push_back(line);
    }
    // The gap line is a single blank, however many labels stand side by side.
    row.push_back(" ");
    return row;
}

// A count of 0 gives an empty string, which is what the port must hold when nothing is printed.
std::string rows(int count, const std::vector<std::string>& row) {
    std::string bytes;
    for (int r = 0; r < count; ++r) bytes += printerLines(row);
    return bytes;
}

TEST(PrintLabels, SendsWholeRowsOfTheLabelAcrossTheSheet) {
    // The count is rounded up to whole rows: 5 labels at 3 across need 2 rows, and 2.5 at 1 across
    // needs 3. Text after a leading number is ignored. Empty, non-numeric, zero and negative
    // counts print nothing.
    const struct {
        int across, lines, chars;
        const char* count;
        int rows;
    } cases[] = {
        {1, 5, 34, "1", 1},   {3, 5, 20, "5", 2},         {3, 5, 20, "1", 1}, {1, 5, 34, "2.5", 3},
        {1, 5, 34, "0.3", 1}, {1, 5, 34, " 4 labels", 4}, {3, 9, 20, "9", 3}, {1, 5, 34, "", 0},
        {1, 5, 34, "abc", 0}, {1, 5, 34, "-4", 0},        {1, 5, 34, "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.across) + " across, count '" + c.count + "'");
        auto rig = atLabelMenu(c.across, c.lines, c.chars);
        rig->press({'e'}).type(c.count).press({key::Enter});
        // The printer prompt appears even for counts that lead to no rows.
        rig->then([&] {
            EXPECT_EQ(rig->text(10), std::string(22, ' ') + "Prepare Printer to Receive Labels");
            EXPECT_EQ(rig->text(12), std::string(18, ' ') + "Press <Return> to Print or <Esc> to Abort");
        });
        // A blank starts the printing too, although the prompt names Return.
        rig->press({' '}).run();
        EXPECT_EQ(rig->printerPort.received, rows(c.rows, sheetRow(c.across, c.lines, c.chars, c.lines)));
        EXPECT_EQ(rig->printerPort.printouts, c.rows > 0 ? 1 : 0);
    }
}

TEST(PrintLabels, TheDefaultSheetIsFiveLinesOf35AndTheGapLine) {
    auto rig = atLabelMenu(1, 5, 34);
    rig->press({'e'}).type("1").press({key::Enter, key::Enter}).run();
    const std::string& bytes = rig->printerPort.received;
    // Each line is 34 characters, the blank after the copy and CR LF, 37 bytes; the gap line is
    // one blank and CR LF, 3 bytes.
    ASSERT_EQ(bytes.size(), 5u * 37u + 3u);
    EXPECT_EQ(bytes.substr(0, 37), " L1" + std::string(32, ' ') + "\r\n");
    EXPECT_EQ(bytes.substr(5 * 37), " \r\n");
    EXPECT_EQ(rig->printerPort.titles, std::vector<std::string>{"Stickerwrite labels"});
}

TEST(PrintLabels, SheetLinesMeetThePrinterLine) {
    // 2 x (39 + 1) is exactly the printer line: the channel's own line end follows each one.
    auto exact = atLabelMenu(2, 2, 39);
    exact->press({'e'}).type("2").press({key::Enter, key::Enter}).run();
    const std::string l1 = labelText(1, 39) + " ", l2 = labelText(2, 39) + " ";
    // The empty entries are the extra line ends: 80 characters fill the printer line, which ends
    // it, and then the sheet line's own end follows.
    EXPECT_EQ(exact->printerPort.received, printerLines({l1 + l1, "", l2 + l2, "", " "}));

    auto wider = atLabelMenu(3, 2, 30);
    wider->press({'e'}).type("3").press({key::Enter, key::Enter}).run();
    const std::string w1 = labelText(1, 30) + " ";
    // Three copies of 31 make 93 characters, split into 80 and 13. With a CR LF after each part
    // that is 82 + 15 = 97 bytes.
    EXPECT_EQ(wider->printerPort.received.substr(0, 97),
              (w1 + w1 + w1).substr(0, 80) + "\r\n" + (w1 + w1 + w1).substr(80) + "\r\n");
}

TEST(PrintLabels, AConfigurationChangedAfterTheLabelWasTyped) {
    // More lines per label: the lines never typed print as blanks across the sheet.
    auto raised = atLabelMenu(2, 4, 34, 2);
    raised->press({'e'}).type("2").press({key::Enter, key::Enter}).run();
    EXPECT_EQ(raised->printerPort.received, rows(1, sheetRow(2, 4, 34, 2)));
    // A full line here is 2 x 35 characters and CR LF, 72 bytes, so the third line starts at
    // offset 144.
    EXPECT_EQ(raised->printerPort.received.substr(2 * 72, 4), "  \r\n");

    // Another width: refused with the notice, whatever else the configuration says.
    auto narrowed = atLabelMenu(1, 5, 20, 5, 34);
    narrowed->press({'e'});
    narrowed->then([&] {
        EXPECT_EQ(narrowed->text(10), std::string(29, ' ') + "Print Mailing Labels");
        EXPECT_EQ(narrowed->text(12), "    Label does not match current program configuration, Please Correct.");
        EXPECT_EQ(narrowed->text(22), std::string(19, ' ') + "Press any key to Return to the Main Menu");
        const auto& heard = narrowed->heard();
        EXPECT_EQ(heard.size(), 2u + 8u) << "the menus' clicks, then the alarm";
    });
    narrowed->press({' '}).run();
    EXPECT_EQ(narrowed->printerPort.received, "");
    EXPECT_EQ(narrowed->text(12), "[B]  View Current Label") << "the label menu again";
    EXPECT_EQ(narrowed->text(10), "");
}

TEST(PrintLabels, NoLabelHandsOverToTheNotice) {
    auto rig = atLabelMenu(1, 5, 34, 0);
    rig->press({'e'}).then([&] { EXPECT_EQ(rig->text(12).find("No Mailing Label has been defined."), 22u); });
    rig->press({' '}).run();
    EXPECT_EQ(rig->printerPort.received, "");
}

TEST(PrintLabels, EscAtThePrinterClicksAndPrintsNothing) {
    auto rig = atLabelMenu(1, 5, 34);
    rig->press({'e'}).type("10").press({key::Enter});
    // Drops the tones heard so far, so that the next check sees those of Esc alone.
    rig->then([&] { rig->forgetTones(); });
    rig->press({key::Esc}).then([&] {
        EXPECT_EQ(rig->heard(), std::vector<float>(click)) << "Esc clicks like any key here";
        EXPECT_EQ(rig->text(10), "") << "the printer prompt is blanked";
        EXPECT_EQ(rig->text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu");
        EXPECT_EQ(rig->text(20), "");
    });
    rig->run();
    EXPECT_EQ(rig->printerPort.received, "");
}

TEST(PrintLabels, CountersAndBarWhileEachLineGoesOut) {
    auto rig = atLabelMenu(3, 2, 20);
    // Keeps rows 13, 15 and 20 as they stand at each write to the printer; the list fills while
    // the program runs below.
    auto& shots = recordRows(*rig, {13, 15, 20});
    rig->press({'e'}).type("5").press({key::Enter, key::Enter});
    rig->then([&] {
        EXPECT_EQ(rig->text(13), "[C]  Configure Stickerwrite Program") << "the counters are blanked afterwards";
        EXPECT_EQ(rig->text(15), "[E]  Print Labels");
        EXPECT_EQ(rig->text(20), "") << "so is the bar";
        EXPECT_EQ(rig->screen.foreground(), 15);
        EXPECT_EQ(rig->screen.background(), 0);
    });
    rig->run();
    // Two rows of two lines and a gap: the screen as each one went out.
    ASSERT_EQ(shots.size(), 6u);
    const std::string label = std::string(28, ' ') + "Label ";
    const std::string frame(70, shade);
    // The label counter moves by whole rows, so 5 labels at 3 across count 3 and then 6 of 6. The
    // third and sixth entries are the gap lines, during which the line counter stays at 2.
    const struct {
        const char* labels;
        const char* line;
        int bar;
    } expected[] = {{" 3 ", " 1 ", 0},  {" 3 ", " 2 ", 18}, {" 3 ", " 2 ", 35},
                    {" 6 ", " 1 ", 35}, {" 6 ", " 2 ", 53}, {" 6 ", " 2 ", 70}};
    for (std::size_t k = 0; k < shots.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(shots[k].rows[0], label + expected[k].labels + " of  6 .");
        EXPECT_EQ(shots[k].rows[1], std::string(29, ' ') + "Line " + expected[k].line + " of  2 .");
        EXPECT_EQ(shots[k].rows[2], "    " + frame);
    }
    // The highlight covers the blanks around the numbers; the bar's bright part over the frame.
    auto rig2 = atLabelMenu(3, 2, 20);
    rig2->printerPort.onWrite = [&](std::string_view) {
        if (rig2->printerPort.writes != 4) return;
        const auto& s = rig2->screen;
        EXPECT_EQ(s.cellAt(13, 34).background, 0) << "the blank after Label";
        // The number is shown in reversed colours, 0 on 7, together with the blank on each side of
        // it.
        for (int column = 35; column <= 37; ++column)
            EXPECT_EQ(s.cellAt(13, column), (Cell{static_cast<std::uint8_t>(column == 36 ? '6' : ' '), 0, 7}));
        EXPECT_EQ(s.cellAt(13, 38).background, 0);
        EXPECT_EQ(s.cellAt(20, 5).foreground, 15);
        // Three of four lines are out: 70 x 3 / 4 = 52.5, rounded up to 53 bright cells, in
        // columns 5 to 57. Column 58 is the first dim one.
        EXPECT_EQ(s.cellAt(20, 5 + 52).foreground, 15);
        EXPECT_EQ(s.cellAt(20, 5 + 53).foreground, 7) << "53 of the 70 are bright after 3 of 4 lines";
    };
    rig2->press({'e'}).type("5").press({key::Enter, key::Enter}).run();
    // Also proves that the hook above got as far as the write it checks.
    EXPECT_EQ(rig2->printerPort.writes, 6);
}

TEST(PrintLabels, ASecondRunStartsItsBarEmpty) {
    auto rig = atLabelMenu(1, 2, 20);
    rig->press({'e'}).type("1").press({key::Enter, key::Enter});
    rig->then([&] {
        // Set after the first run, whose two lines and gap made 3 writes. A count of 3 therefore
        // marks the first write of the second run, when no cell of the bar may be bright yet.
        rig->printerPort.onWrite = [&](std::string_view) {
            if (rig->printerPort.writes == 3) {
                EXPECT_EQ(rig->screen.cellAt(20, 5).foreground, 7);
            }
        };
    });
    rig->press({'e'}).type("1").press({key::Enter, key::Enter}).run();
    EXPECT_EQ(rig->printerPort.writes, 6);
    EXPECT_EQ(rig->printerPort.printouts, 2);
}

}  // namespace
}  // namespace sw::test
