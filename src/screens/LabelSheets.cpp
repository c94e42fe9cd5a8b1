// Copies of the current label across the sheet, a whole row of labels at a time, with the
// progress on screen.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "screens/Screens.h"
#include "core/Number.h"
#include "model/Printer.h"
#include "model/TextScreen.h"
#include "printing/LabelRows.h"
#include "screens/PrintingProgress.h"

namespace sw {
namespace {

// The fewest lines done for which barFor reaches `length`: the bar is worked out again only then.
std::int64_t linesForBar(int length, std::int64_t total) {
    if (length > progress::barLength) return std::numeric_limits<std::int64_t>::max();
    const std::int64_t over = total * (2 * length - 1);
    return (over + 2 * progress::barLength - 1) / (2 * progress::barLength);
}

}  // namespace

Screen PrintLabels::run(Context& c) {
    Console& console = c.console;
    Printer& printer = c.platform.printer;
    std::int64_t linesPrinted = 0;
    if (c.state.labelLine(1).empty()) return reportNoLabel(c);

    console.writeAt(10, 30, "Print Mailing Labels");
    console.newLine();
    const int labelsAcross = roundHalfAway(c.state.config.labelsAcross);
    const int linesPerLabel = roundHalfAway(c.state.config.linesPerLabel);
    if (static_cast<float>(c.state.labelLine(1).size()) != c.state.config.charsPerLabel) {
        const std::string message = "Label does not match current program configuration, Please Correct.";
        console.warn(12, 5, message);
        console.writeAt(10, 30, std::string(20, ' '));
        console.writeAt(12, 5, std::string(message.size(), ' '));
        console.newLine();
        return Screen::labelMenu;
    }

    std::vector<std::string> labelLines;
    for (int i = 1; i <= linesPerLabel; ++i) labelLines.push_back(c.state.labelLine(i));
    const std::vector<std::string> sheetLine = print::sheetLines(labelLines, labelsAcross);

    console.writeAt(12, 1, "How Many Labels do you want to Print: ");
    const float labelCount = numericValue(console.readLine());
    const std::int64_t rowsToPrint = print::rowsFor(labelCount, labelsAcross);
    console.blankBox(1, 10, 3, 65);

    const Key key = askPrinterReady(console, 23, "Prepare Printer to Receive Labels");
    console.keyClick();
    console.blankBox(19, 10, 3, 55);
    if (key.keyCode == 27) return Screen::labelMenu;

    progress::drawBarFrame(c.screen());
    printer.setTitle("Stickerwrite labels");
    const std::int64_t totalLines = rowsToPrint * linesPerLabel;
    // The same lines for every row: their bytes for the printer are worked out once.
    std::array<std::string, maxLabelLines> lineBytes;
    std::string rowBytes;
    for (int i = 1; i <= linesPerLabel; ++i) {
        lineBytes[static_cast<std::size_t>(i - 1)] = Printer::lineBytes(sheetLine[static_cast<std::size_t>(i - 1)]);
        rowBytes += lineBytes[static_cast<std::size_t>(i - 1)];
    }
    const std::string gapBytes = Printer::lineBytes(" ");
    rowBytes += gapBytes;
    {
        progress::LabelCounters counters(c.screen(), printer, rowsToPrint * labelsAcross, linesPerLabel);
        std::int64_t nextBarAt = linesForBar(1, totalLines);
        auto linesDone = [&](int lines) {
            linesPrinted += lines;
            if (linesPrinted < nextBarAt) return;
            const int bar = progress::barFor(linesPrinted, totalLines);
            progress::drawBar(c.screen(), bar);
            nextBarAt = linesForBar(bar + 1, totalLines);
        };
        for (std::int64_t r = 1; r <= rowsToPrint; ++r) {
            counters.setLabel(r * labelsAcross);
            // Where lines are gathered, a row goes as one, with its last line's counters and bar.
            if (printer.gathers()) {
                counters.setLine(linesPerLabel);
                linesDone(linesPerLabel);
                printer.printLines(rowBytes);
                continue;
            }
            for (int i = 1; i <= linesPerLabel; ++i) {
                counters.setLine(i);
                printer.printLines(lineBytes[static_cast<std::size_t>(i - 1)]);
                linesDone(1);
            }
            printer.printLines(gapBytes);
        }
    }

    console.setColours(15, 0);
    console.writeAt(20, 5, std::string(progress::barLength, ' '));
    console.blankBox(29, 13, 3, 35);
    return Screen::labelMenu;
}

}  // namespace sw
