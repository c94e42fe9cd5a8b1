/*
 * Prints rows of asterisk labels from the label menu and compares the bytes at the printer port.
 * After the printer prompt one row goes out, then the program asks whether to print another and
 * repeats while the answer is yes. The tests follow the question's echo and erasure, the tones,
 * and the fact that repeated rows share one printout.
 */
#include <gtest/gtest.h>

#include "PrintedLines.h"

namespace sw::test {
namespace {

TEST(PrintTestLabels, OneRowOfAsterisksShapedLikeTheSheet) {
    // Each label's line is followed by 2 blanks, so 34 asterisks make 36 characters.
    const std::string default36 = std::string(34, '*') + "  ";
    const std::string cells20 = std::string(20, '*') + "  ";
    const std::string cells25 = std::string(25, '*') + "  ";
    const std::string line81 = cells25 + cells25 + cells25;  // 81 characters: the rest continues
    const struct {
        int across, lines, chars;
        std::vector<std::string> printed;
    } cases[] = {
        {1, 5, 34, {default36, default36, default36, default36, default36, " "}},
        {3, 2, 20, {cells20 + cells20 + cells20, cells20 + cells20 + cells20, " "}},
        {3, 2, 25, {line81.substr(0, 80), " ", line81.substr(0, 80), " ", " "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.across) + " x " + std::to_string(c.chars));
        // The last argument, 0, leaves no label in memory: test labels need only the sheet's
        // shape.
        auto rig = atLabelMenu(c.across, c.lines, c.chars, 0);
        rig->press({'a'}).then([&] {
            EXPECT_EQ(rig->text(10), std::string(19, ' ') + "Prepare Printer to Receive Test Labels:");
            EXPECT_EQ(rig->text(12), std::string(18, ' ') + "Press <Return> to Print or <Esc> to Abort");
            EXPECT_EQ(rig->printerPort.received, "");
        });
        rig->press({key::Enter, 'n'}).run();
        EXPECT_EQ(rig->printerPort.received, printerLines(c.printed));
        EXPECT_EQ(rig->printerPort.titles, std::vector<std::string>{"Stickerwrite test labels"});
    }
}

TEST(PrintTestLabels, AgainAsLongAsTheAnswerIsY) {
    auto rig = atLabelMenu(1, 2, 10, 0);
    const std::string row = printerLines({std::string(10, '*') + "  ", std::string(10, '*') + "  ", " "});
    rig->press({'a', ' '}).then([&] {
        EXPECT_EQ(rig->text(14), std::string(31, ' ') + "Again? (Y/N):");
        EXPECT_EQ(rig->screen.cursorColumn(), 46);
        EXPECT_EQ(rig->printerPort.received, row) << "the row is out before the question waits";
    });
    rig->printerPort.onWrite = [&](std::string_view) {
        // A row is 3 writes and the hook runs before the current one is counted, so this is the
        // first line of the second row, just after the first 'Y'.
        if (rig->printerPort.writes == 3) {
            EXPECT_EQ(rig->text(14), std::string(31, ' ') + "Again? (Y/N): Y") << "the answer echoed";
        }
    };
    rig->press({'Y'}).then(
        [&] { EXPECT_EQ(rig->text(14), std::string(31, ' ') + "Again? (Y/N):") << "answer erased"; });
    // With the 'Y' above that makes three repeats, hence the four rows expected at the end.
    rig->press({'y', 'Y'});
    rig->then([&] { rig->forgetTones(); });
    rig->press({'N'}).then([&] {
        EXPECT_EQ(rig->heard(), std::vector<float>(click));
        EXPECT_EQ(rig->text(14), "[D]  Define a label") << "the question is blanked";
    });
    rig->run();
    EXPECT_EQ(rig->printerPort.received, row + row + row + row);
    // Every row goes into the same printout; a repeat does not start a new one.
    EXPECT_EQ(rig->printerPort.printouts, 1);
}

TEST(PrintTestLabels, AnyOtherAnswerEndsAndIsShownFirst) {
    for (int answer : {int('n'), key::Enter, key::F3, int('x')}) {
        auto rig = atLabelMenu(1, 2, 10, 0);
        rig->press({'a', ' '});
        rig->press({answer}).then([&] { EXPECT_EQ(rig->text(9), std::string(17, ' ') + "Stickerwrite ][ Main Menu"); });
        rig->run();
        // Exactly one row: two lines of 12 characters and CR LF, then one blank and CR LF, 31
        // bytes in all.
        EXPECT_EQ(rig->printerPort.received.size(), 2u * 14u + 3u) << answer;
    }
}

TEST(PrintTestLabels, EscBuzzesAndPrintsNothing) {
    auto rig = atLabelMenu(1, 5, 34, 0);
    // Drops the clicks of the keys that led here, so that what remains is the sound of Esc alone.
    rig->press({'a'}).then([&] { rig->forgetTones(); });
    rig->press({key::Esc}).then([&] {
        EXPECT_EQ(rig->heard(), std::vector<float>(buzz));
        EXPECT_EQ(rig->text(10), "");
        EXPECT_EQ(rig->text(12), "[B]  View Current Label");
    });
    rig->run();
    EXPECT_EQ(rig->printerPort.received, "");
    // Esc comes before the printout is opened, so there is no empty one either.
    EXPECT_EQ(rig->printerPort.printouts, 0);
}

}  // namespace
}  // namespace sw::test
