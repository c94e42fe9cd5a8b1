#include "merge/SheetPrinter.h"

#include <string>

#include "platform/Printer.h"

namespace sw::merge {

std::uint64_t rowsFor(const SheetRun& run, std::size_t addresses) {
    if (addresses == 0) return 0;
    const std::uint64_t places = run.skip + addresses * run.copies;
    return (places + run.across - 1) / run.across;
}

Printed printSheet(Printer& printer, const CsvTable& table, const LabelMaker& maker,
                   const std::vector<std::uint32_t>& order, const SheetRun& run,
                   const std::function<void(std::uint64_t)>& afterRow) {
    const std::uint64_t labels = order.size() * run.copies;
    const std::uint64_t rows = rowsFor(run, order.size());
    const std::size_t width = run.size.width;
    std::vector<MadeLabel> row(run.across);
    std::vector<bool> filled(run.across);
    std::string sheetLine;
    sheetLine.reserve(run.across * (width + 1));
    std::uint64_t done = 0;
    for (std::uint64_t r = 0; r < rows; ++r) {
        for (std::size_t k = 0; k < run.across; ++k) {
            // Place p of the sheet holds label p - skip, when there is one.
            const std::uint64_t place = r * run.across + k;
            filled[k] = place >= run.skip && place - run.skip < labels;
            if (!filled[k]) continue;
            const std::uint64_t index = place - run.skip;
            // A copy is the label just made again.
            if (k > 0 && filled[k - 1] && (index - 1) / run.copies == index / run.copies) {
                row[k] = row[k - 1];
            } else {
                maker.make(table.rows[order[index / run.copies]], row[k]);
                cutToFit(row[k], width, run.size.height);
            }
            ++done;
        }
        for (std::size_t i = 0; i < run.size.height; ++i) {
            sheetLine.clear();
            for (std::size_t k = 0; k < run.across; ++k) {
                const std::size_t start = sheetLine.size();
                if (filled[k] && i < row[k].lines.size()) sheetLine += row[k].line(i);
                sheetLine.append(width + 1 - (sheetLine.size() - start), ' ');
            }
            printer.printLine(sheetLine);
        }
        printer.printLine(" ");
        if (afterRow) afterRow(done);
    }
    return {done, rows};
}

}  // namespace sw::merge
