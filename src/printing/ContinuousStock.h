#pragma once

// Continuous stock: labels in rows across the sheet, each line of a row every label's line and one
// space after it, then the gap line, as text for the printer channel. Copies of one label (the
// label menu's, a saved one, the test labels) and a mailing list's labels are printed here alike.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "labels/Sources.h"

namespace sw {
class Printer;
}

namespace sw::print {

// Whole rows for so many places of the sheet: the last row is always printed in full. Never
// more than mostRows, far more than any printer will take and small enough that the counters
// and the bar's arithmetic stay exact in 64 bits.
inline constexpr std::uint64_t mostRows = 1'000'000'000'000'000;
std::uint64_t rowsFor(std::uint64_t places, std::uint64_t labelsAcross);

// A command refuses a sheet whose line (every label and the space after it) is wider than the
// printer line: the channel would run its last labels onto further printer lines. A UsageError
// such as "3 labels of 34 characters across need 105 columns; the printer has 80"; a line of
// exactly the printer line's width is taken.
void checkPrinterLine(std::size_t labelsAcross, std::size_t charsPerLabel);

// The places a typed count of labels asks for: a fraction takes the place it begins, a count
// that is not above zero (or no number) none.
std::uint64_t placesAsked(float labelCount);

// The lines of one row of copies of a label: each of its lines followed by a space, once for
// every label across. The gap line follows when the row is printed.
std::vector<std::string> sheetLines(const std::vector<std::string>& labelLines, int labelsAcross);
inline std::vector<std::string> sheetLines(const labels::OneLabel& label) {
    return sheetLines(label.text, label.across);
}

// A line of a row of test labels: a label's width of asterisks and two spaces, once for every
// label across; a row is linesPerLabel of them and the gap line.
std::string testLine(int charsPerLabel, int labelsAcross);
inline std::vector<std::string> testLines(const labels::OneLabel& label) {
    return std::vector<std::string>(static_cast<std::size_t>(label.lines), testLine(label.chars, label.across));
}

// What a printout shows as its rows go out; each step runs before the printer may wait.
class RowsWatch {
public:
    virtual ~RowsWatch() = default;
    // Row `row` (from 1) is about to go.
    virtual void rowBegins(std::uint64_t) {}
    // Line `line` of the row (from 1) is about to go, and then `count` lines have gone. Where the
    // channel gathers lines a row goes as one, with its last line's counters and bar.
    virtual void lineBegins(int) {}
    virtual void linesDone(int) {}
};

// `rows` rows of the same lines, each followed by the gap line, through the printer channel.
void printRows(Printer& printer, const std::vector<std::string>& rowLines, std::uint64_t rows, RowsWatch& watch);

// A mailing list's run on continuous stock.
struct SheetRun {
    std::size_t across = 1;
    labels::LabelSize size;
    std::uint64_t skip = 0;    // blank places before the first label
    std::uint64_t copies = 1;  // each address so many times in a row
};

struct Printed {
    std::uint64_t labels = 0;
    std::uint64_t rows = 0;
};

// Prints the labels through the printer channel, each run.copies times: the skipped places and
// the labels, in whole rows, none for no labels; afterRow gets the labels printed so far.
Printed printSheet(Printer& printer, labels::LabelTexts& labels, const SheetRun& run,
                   const std::function<void(std::uint64_t)>& afterRow);

// The labels of a run whose rows have wholly reached the printer's port: rows the channel still
// gathers have not, and a stop drops them; a row cut short by a stop counts for none of its labels.
class LabelsWritten {
public:
    explicit LabelsWritten(const Printer& printer) : printer_(printer) {}
    // After each row, with the labels of the rows handed to the channel so far.
    void rowHanded(std::uint64_t labels);
    std::uint64_t count();

private:
    struct Mark {
        std::uint64_t bytes, labels;  // the channel's bytes once a row was handed, its labels then
    };
    const Printer& printer_;
    std::deque<Mark> marks_;
    std::uint64_t written_ = 0;
};

}  // namespace sw::print
