#include "printing/ContinuousStock.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "cli/Exit.h"
#include "model/Printer.h"

namespace sw::print {

std::uint64_t rowsFor(std::uint64_t places, std::uint64_t labelsAcross) {
    const std::uint64_t rows = places / labelsAcross + (places % labelsAcross != 0);
    return rows < mostRows ? rows : mostRows;
}

void checkPrinterLine(std::size_t labelsAcross, std::size_t charsPerLabel) {
    const std::size_t columns = labelsAcross * (charsPerLabel + 1);
    if (columns <= static_cast<std::size_t>(Printer::lineWidth)) return;
    throw cli::UsageError(std::to_string(labelsAcross) + (labelsAcross == 1 ? " label of " : " labels of ") +
                          std::to_string(charsPerLabel) + " characters across need " + std::to_string(columns) +
                          " columns; the printer has " + std::to_string(Printer::lineWidth));
}

std::uint64_t placesAsked(float labelCount) {
    const double places = std::ceil(static_cast<double>(labelCount));
    if (!(places > 0)) return 0;
    // Past what 64 bits hold the count is only ever cut down to mostRows.
    constexpr auto most = std::numeric_limits<std::uint64_t>::max();
    return places >= static_cast<double>(most) ? most : static_cast<std::uint64_t>(places);
}

std::vector<std::string> sheetLines(const std::vector<std::string>& labelLines, int labelsAcross) {
    std::vector<std::string> lines;
    for (const std::string& labelLine : labelLines) {
        std::string& line = lines.emplace_back();
        for (int k = 0; k < labelsAcross; ++k) line += labelLine + ' ';
    }
    return lines;
}

std::string testLine(int charsPerLabel, int labelsAcross) {
    const std::string testCell(static_cast<std::size_t>(charsPerLabel), '*');
    std::string line;
    for (int k = 0; k < labelsAcross; ++k) line += testCell + "  ";
    return line;
}

void printRows(Printer& printer, const std::vector<std::string>& rowLines, std::uint64_t rows, RowsWatch& watch) {
    // The same lines for every row: their bytes for the printer are worked out once.
    std::vector<std::string> lineBytes;
    std::string rowBytes;
    for (const std::string& line : rowLines) rowBytes += lineBytes.emplace_back(Printer::lineBytes(line));
    const std::string gapBytes = Printer::lineBytes(" ");
    rowBytes += gapBytes;
    const int lines = static_cast<int>(rowLines.size());
    for (std::uint64_t r = 1; r <= rows; ++r) {
        watch.rowBegins(r);
        // Known only once the printout has opened its port: the first row goes line by line.
        if (printer.gathers()) {
            watch.lineBegins(lines);
            watch.linesDone(lines);
            printer.printLines(rowBytes);
            continue;
        }
        for (int i = 1; i <= lines; ++i) {
            watch.lineBegins(i);
            printer.printLines(lineBytes[static_cast<std::size_t>(i - 1)]);
            watch.linesDone(1);
        }
        printer.printLines(gapBytes);
    }
}

using labels::MadeLabel;

Printed printSheet(Printer& printer, labels::LabelTexts& texts, const SheetRun& run,
                   const std::function<void(std::uint64_t)>& afterRow) {
    const std::uint64_t labels = texts.count() * run.copies;
    const std::uint64_t rows = labels == 0 ? 0 : rowsFor(run.skip + labels, run.across);
    const std::size_t width = run.size.width;
    std::vector<const MadeLabel*> row(run.across);
    // Line i of the row: every label's line (cut to the width as it was made) padded with spaces
    // to the width, and one space after it.
    const std::size_t lineLength = run.across * (width + 1);
    auto putSheetLine = [&](std::size_t i, char* at) {
        for (std::size_t k = 0; k < run.across; ++k) {
            std::size_t length = 0;
            if (row[k] && i < row[k]->lines.size()) {
                const std::string_view text = row[k]->line(i);
                std::memcpy(at, text.data(), text.size());
                length = text.size();
            }
            std::memset(at + length, ' ', width + 1 - length);
            at += width + 1;
        }
    };
    // A sheet line shorter than the printer line is sent as its text and CR LF, control codes and
    // all: the channel breaks only at the printer line's end. Where the channel gathers lines,
    // such a row is made in one piece and handed to it as one; elsewhere it goes line by line, so
    // that a printer that holds a line holds that line.
    const bool rowsInOnePiece = lineLength < static_cast<std::size_t>(Printer::lineWidth);
    const std::size_t rowLength = run.size.height * (lineLength + 2) + 3;
    std::unique_ptr<char[]> rowBytes(new char[rowLength]);
    std::string sheetLine(lineLength, ' ');
    std::uint64_t done = 0;
    for (std::uint64_t r = 0; r < rows; ++r) {
        for (std::size_t k = 0; k < run.across; ++k) {
            // Place p of the sheet holds label p - skip, when there is one.
            const std::uint64_t place = r * run.across + k;
            const bool filled = place >= run.skip && place - run.skip < labels;
            row[k] = filled ? &texts.label((place - run.skip) / run.copies) : nullptr;
            done += filled;
        }
        if (rowsInOnePiece && printer.gathers()) {
            char* at = rowBytes.get();
            for (std::size_t i = 0; i < run.size.height; ++i, at += lineLength + 2) {
                putSheetLine(i, at);
                std::memcpy(at + lineLength, "\r\n", 2);
            }
            std::memcpy(at, " \r\n", 3);
            printer.printLines(std::string_view(rowBytes.get(), rowLength));
        } else {
            for (std::size_t i = 0; i < run.size.height; ++i) {
                putSheetLine(i, sheetLine.data());
                printer.printLine(sheetLine);
            }
            printer.printLine(" ");
        }
        if (afterRow) afterRow(done);
    }
    return {done, rows};
}

void LabelsWritten::rowHanded(std::uint64_t labels) {
    marks_.push_back({printer_.bytesHanded(), labels});
    count();  // only the rows still gathered stay marked
}

std::uint64_t LabelsWritten::count() {
    while (!marks_.empty() && marks_.front().bytes <= printer_.bytesWritten()) {
        written_ = marks_.front().labels;
        marks_.pop_front();
    }
    return written_;
}

}  // namespace sw::print
