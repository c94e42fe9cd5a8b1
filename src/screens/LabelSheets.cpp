// Copies of the current label across the sheet, a whole row of labels at a time, with the
// progress on screen.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "screens/Screens.h"
#include "core/Number.h"
#include "model/Printer.h"
#include "model/TextScreen.h"
#include "labels/Sources.h"
#include "printing/ContinuousStock.h"
#include "screens/PrintingProgress.h"

namespace sw {
namespace {

// The fewest lines done for which barFor reaches `length`: the bar is worked out again only then.
std::int64_t linesForBar(int length, std::int64_t total) {
    // Beyond a full bar there is no next step; this value keeps linesDone from drawing again.
    if (length > progress::barLength) return std::numeric_limits<std::int64_t>::max();
    // The bar reaches a length once it is within half a step of it, hence 2 * length - 1 over
    // twice the bar length. The division rounds up: if the bar were 50 long and the total 240
    // lines, length 1 would need 2.4 lines, so (240 + 99) / 100 gives 3.
    const std::int64_t over = total * (2 * length - 1);
    return (over + 2 * progress::barLength - 1) / (2 * progress::barLength);
}

// The counters and the bar of a printout of labels, following the lines as the printer takes them.
class CountersAndBar : public print::RowsWatch {
public:
    CountersAndBar(TextScreen& screen, Printer& printer, std::int64_t labels, int across, int lines, std::int64_t total)
        : screen_(screen),
          counters_(screen, printer, labels, lines),
          across_(across),
          total_(total),
          nextBarAt_(linesForBar(1, total)) {}
    // Gives the number of labels in the rows before this one: row 2 with three across makes 6.
    void rowBegins(std::uint64_t row) override { counters_.setLabel(static_cast<std::int64_t>(row) * across_); }
    void lineBegins(int line) override { counters_.setLine(line); }
    // Many lines may be reported at once, so the bar can grow by several steps; the next threshold
    // is therefore taken from the bar just drawn.
    void linesDone(int lines) override {
        printed_ += lines;
        if (printed_ < nextBarAt_) return;
        const int bar = progress::barFor(printed_, total_);
        progress::drawBar(screen_, bar);
        nextBarAt_ = linesForBar(bar + 1, total_);
    }

private:
    TextScreen& screen_;
    progress::LabelCounters counters_;
    const std::int64_t across_, total_;
    std::int64_t printed_ = 0, nextBarAt_;
};

}  // namespace

Screen PrintLabels::run(Context& c) {
    Console& console = c.console;
    Printer& printer = c.platform.printer;
    // The editor pads even a blank line to the label's width, so an empty one means there is no
    // label.
    if (c.state.labelLine(1).empty()) return reportNoLabel(c);

    console.writeAt(10, 30, "Print Mailing Labels");
    console.newLine();
    // The editor makes lines exactly charsPerLabel long. A label made 30 wide fails here once the
    // configuration says 40.
    if (static_cast<float>(c.state.labelLine(1).size()) != c.state.config.charsPerLabel) {
        const std::string message = "Label does not match current program configuration, Please Correct.";
        console.warn(12, 5, message);
        // The warning blanks its own prompt on row 22, but the heading and the message are left
        // for this code to remove.
        console.writeAt(10, 30, std::string(20, ' '));
        console.writeAt(12, 5, std::string(message.size(), ' '));
        console.newLine();
        return Screen::labelMenu;
    }

    const labels::OneLabel label = labels::currentLabel(c.state);
    const int labelsAcross = label.across, linesPerLabel = label.lines;
    const std::vector<std::string> sheetLines = print::sheetLines(label);

    console.writeAt(12, 1, "How Many Labels do you want to Print: ");
    const float labelCount = numericValue(console.readLine());
    const auto rowsToPrint = static_cast<std::int64_t>(
        print::rowsFor(print::placesAsked(labelCount), static_cast<std::uint64_t>(labelsAcross)));
    console.blankBox(1, 10, 3, 65);

    const Key key = askPrinterReady(console, 23, "Prepare Printer to Receive Labels");
    console.keyClick();
    console.blankBox(19, 10, 3, 55);
    // Esc at the printer prompt leaves before anything is sent to the printer.
    if (key.keyCode == 27) return Screen::labelMenu;

    progress::drawBarFrame(c.screen());
    printer.setTitle("Stickerwrite labels");
    const std::int64_t totalLines = rowsToPrint * linesPerLabel;
    {
        // The totals are those of whole rows: 4 rows of 3 labels count as 12. The block ends the
        // life of the counters before the progress display is wiped below.
        CountersAndBar shown(c.screen(), printer, rowsToPrint * labelsAcross, labelsAcross, linesPerLabel, totalLines);
        print::printRows(printer, sheetLines, static_cast<std::uint64_t>(rowsToPrint), shown);
    }

    console.setColours(15, 0);
    console.writeAt(20, 5, std::string(progress::barLength, ' '));
    console.blankBox(29, 13, 3, 35);
    return Screen::labelMenu;
}

}  // namespace sw
