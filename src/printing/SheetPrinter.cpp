#include "printing/SheetPrinter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <string>

#include "labels/LabelFeed.h"
#include "model/Printer.h"
#include "system/Signals.h"

namespace sw::merge {

std::uint64_t rowsFor(const SheetRun& run, std::size_t addresses) {
    if (addresses == 0) return 0;
    const std::uint64_t places = run.skip + addresses * run.copies;
    return (places + run.across - 1) / run.across;
}


Printed printSheet(Printer& printer, const CsvTable& table, const LabelMaker& maker,
                   const Order& order, const SheetRun& run,
                   const std::function<void(std::uint64_t)>& afterRow) {
    const std::uint64_t labels = order.size() * run.copies;
    const std::uint64_t rows = rowsFor(run, order.size());
    const std::size_t width = run.size.width;
    LabelFeed feed(table, maker, order, run.size);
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
            row[k] = filled ? &feed.label(static_cast<std::size_t>((place - run.skip) / run.copies)) : nullptr;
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

}  // namespace sw::merge
