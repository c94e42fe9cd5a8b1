// Copies of the current label across the sheet, a whole row of labels at a time, with the
// progress on screen.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "screens/Program.h"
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

    std::vector<std::string> labelLines;
    for (int i = 1; i <= linesPerLabel; ++i) labelLines.push_back(state.labelLine(i));
    const std::vector<std::string> sheetLine = print::sheetLines(labelLines, labelsAcross);

    writeAt(12, 1, "How Many Labels do you want to Print: ");
    const float labelCount = numericValue(readLine());
    const std::int64_t rowsToPrint = print::rowsFor(labelCount, labelsAcross);
    blankBox(1, 10, 3, 65);

    const Key key = askPrinterReady(23, "Prepare Printer to Receive Labels");
    keyClick();
    blankBox(19, 10, 3, 55);
    if (key.keyCode == 27) return Screen::labelMenu;

    progress::drawBarFrame(screen());
    platform_.printer.setTitle("Stickerwrite labels");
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
        progress::LabelCounters counters(screen(), platform_.printer, rowsToPrint * labelsAcross, linesPerLabel);
        std::int64_t nextBarAt = linesForBar(1, totalLines);
        auto linesDone = [&](int lines) {
            linesPrinted += lines;
            if (linesPrinted < nextBarAt) return;
            const int bar = progress::barFor(linesPrinted, totalLines);
            progress::drawBar(screen(), bar);
            nextBarAt = linesForBar(bar + 1, totalLines);
        };
        for (std::int64_t r = 1; r <= rowsToPrint; ++r) {
            counters.setLabel(r * labelsAcross);
            // Where lines are gathered, a row goes as one, with its last line's counters and bar.
            if (platform_.printer.gathers()) {
                counters.setLine(linesPerLabel);
                linesDone(linesPerLabel);
                platform_.printer.printLines(rowBytes);
                continue;
            }
            for (int i = 1; i <= linesPerLabel; ++i) {
                counters.setLine(i);
                platform_.printer.printLines(lineBytes[static_cast<std::size_t>(i - 1)]);
                linesDone(1);
            }
            platform_.printer.printLines(gapBytes);
        }
    }

    setColours(15, 0);
    writeAt(20, 5, std::string(progress::barLength, ' '));
    blankBox(29, 13, 3, 35);
    return Screen::labelMenu;
}

}  // namespace sw
