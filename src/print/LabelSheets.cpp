// Copies of the current label across the sheet, a whole row of labels at a time, with the
// progress on screen.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "Program.h"
#include "core/Number.h"
#include "model/Printer.h"
#include "model/TextScreen.h"
#include "print/Progress.h"

namespace sw {
namespace {

// Far more rows than any printer will ever take, and small enough that the counters and the
// bar's arithmetic stay exact in 64 bits.
constexpr std::int64_t mostRows = 1'000'000'000'000'000;

// Whole rows for the count asked for: the last row is always printed in full.
std::int64_t rowsFor(float labelCount, int labelsAcross) {
    const double rows = std::ceil(static_cast<double>(labelCount) / labelsAcross);
    if (!(rows > 0)) return 0;
    return rows >= static_cast<double>(mostRows) ? mostRows : static_cast<std::int64_t>(rows);
}

// The nearest whole number to barLength x done / total, halves upwards.
int barFor(std::int64_t done, std::int64_t total) {
    return static_cast<int>((2 * progress::barLength * done + total) / (2 * total));
}

}  // namespace

Screen Program::printLabels() {
    std::int64_t linesPrinted = 0;
    if (state.labelLine(1).empty()) return reportNoLabel();

    writeAt(10, 30, "Print Mailing Labels");
    newLine();
    const int labelsAcross = roundHalfAway(state.config.labelsAcross);
    const int linesPerLabel = roundHalfAway(state.config.linesPerLabel);
    if (static_cast<float>(state.labelLine(1).size()) != state.config.charsPerLabel) {
        const std::string message = "Label does not match current program configuration, Please Correct.";
        warn(12, 5, message);
        writeAt(10, 30, std::string(20, ' '));
        writeAt(12, 5, std::string(message.size(), ' '));
        newLine();
        return Screen::labelMenu;
    }

    std::array<std::string, maxLabelLines> sheetLine;
    for (int i = 1; i <= linesPerLabel; ++i) {
        std::string& line = sheetLine[static_cast<std::size_t>(i - 1)];
        for (int k = 0; k < labelsAcross; ++k) line += state.labelLine(i) + ' ';
    }

    writeAt(12, 1, "How Many Labels do you want to Print: ");
    const float labelCount = numericValue(readLine());
    const std::int64_t rowsToPrint = rowsFor(labelCount, labelsAcross);
    blankBox(1, 10, 3, 65);

    askPrinterReady(23, "Prepare Printer to Receive Labels");
    keyClick();
    blankBox(19, 10, 3, 55);
    if (state.keyCode == 27) return Screen::labelMenu;

    progress::drawBarFrame(screen());
    platform_.printer.setTitle("Stickerwrite labels");
    const std::int64_t totalLines = rowsToPrint * linesPerLabel;
    const std::string linesShown = progress::formatCount(linesPerLabel);
    const std::string totalShown = progress::formatCount(rowsToPrint * labelsAcross);
    int barShown = 0;
    for (std::int64_t r = 1; r <= rowsToPrint; ++r) {
        progress::writeCounter(screen(), 13, 29,
                               {"Label ", progress::formatCount(r * labelsAcross), " of ", totalShown, "."});
        for (int i = 1; i <= linesPerLabel; ++i) {
            progress::writeCounter(screen(), 15, 30, {"Line ", progress::formatCount(i), " of ", linesShown, ". "});
            platform_.printer.printLine(sheetLine[static_cast<std::size_t>(i - 1)]);
            ++linesPrinted;
            // Drawing the same length again would change nothing on screen.
            const int bar = barFor(linesPrinted, totalLines);
            if (bar != barShown) progress::drawBar(screen(), bar);
            barShown = bar;
        }
        platform_.printer.printLine(" ");
    }

    setColours(15, 0);
    writeAt(20, 5, std::string(progress::barLength, ' '));
    blankBox(29, 13, 3, 35);
    return Screen::labelMenu;
}

}  // namespace sw
