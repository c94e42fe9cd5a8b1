// Continuous stock: the rows a count of labels takes, and copies of one label in rows through the
// printer channel, the same bytes and the same counters whether the channel gathers lines or not.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "doubles/CapturedPrinterPort.h"
#include "doubles/ScriptedProgram.h"
#include "labels/Sources.h"
#include "model/Printer.h"
#include "printing/ContinuousStock.h"

namespace sw::test {
namespace {

TEST(ContinuousRows, TypedCountsAndPlacesInWholeRows) {
    const struct {
        float count;
        std::uint64_t across, rows;
    } cases[] = {
        {1, 1, 1},
        {5, 3, 2},
        {6, 3, 2},
        {7, 3, 3},
        {2.5f, 1, 3},
        {0.3f, 1, 1},
        {3.2f, 3, 2},
        {0, 1, 0},
        {-4, 3, 0},
        {-0.5f, 1, 0},
        {std::nanf(""), 1, 0},
        // Counts past any printer's stay exact up to the cap and stop there.
        {1e15f, 1, 999'999'986'991'104},
        {1e18f, 1, print::mostRows},
        {1e30f, 15, print::mostRows},
        {std::numeric_limits<float>::infinity(), 1, print::mostRows},
    };
    for (const auto& c : cases)
        EXPECT_EQ(print::rowsFor(print::placesAsked(c.count), c.across), c.rows) << c.count << " across " << c.across;
    // A list's places: the skipped ones and the labels.
    EXPECT_EQ(print::rowsFor(2 + 4, 3), 2u);
    EXPECT_EQ(print::rowsFor(4 + 4, 3), 3u);
}

class Recorded : public print::RowsWatch {
public:
    void rowBegins(std::uint64_t row) override { seen += "r" + std::to_string(row); }
    void lineBegins(int line) override { seen += "l" + std::to_string(line); }
    void linesDone(int lines) override { seen += "d" + std::to_string(lines); }
    std::string seen;
};

TEST(ContinuousRows, CopiesOfALabelGoTheSameWhetherLinesAreGatheredOrNot) {
    labels::OneLabel label;
    label.across = 3;
    label.lines = 2;
    label.chars = 30;
    label.text = {std::string(30, 'A'), "\033B"};
    const std::vector<std::string> sheet = print::sheetLines(label);
    // Three across at 30 are past the printer line: the channel continues it on a line of its own.
    const std::string row =
        sheet[0].substr(0, 80) + "\r\n" + sheet[0].substr(80) + "\r\n" + "\033B \033B \033B \r\n \r\n";
    ASSERT_EQ(sheet[0].size(), 93u);
    for (const bool gathered : {false, true}) {
        CapturedPrinterPort port;
        port.mayWait = !gathered;
        WaitCountingDisplay display;
        Printer printer(port, display);
        Recorded watch;
        print::printRows(printer, sheet, 3, watch);
        printer.endPrintout();
        EXPECT_EQ(port.received, row + row + row) << gathered;
        // The first row opens the port line by line; gathered, each later row goes as one.
        EXPECT_EQ(watch.seen, gathered ? "r1l1d1l2d1r2l2d2r3l2d2" : "r1l1d1l2d1r2l1d1l2d1r3l1d1l2d1");
    }
}

}  // namespace
}  // namespace sw::test
