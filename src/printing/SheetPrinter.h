#pragma once

// Labels in rows across the sheet, as the full-screen program prints its copies: each line of a
// row every label's line and one space after it, then the gap line.
#include <cstdint>
#include <functional>
#include <vector>

#include "labels/Addresses.h"

namespace sw {
class Printer;
}

namespace sw::merge {

struct SheetRun {
    std::size_t across = 1;
    LabelSize size;
    std::uint64_t skip = 0;    // blank places before the first label
    std::uint64_t copies = 1;  // each address so many times in a row
};

struct Printed {
    std::uint64_t labels = 0;
    std::uint64_t rows = 0;
};

// The rows the run takes: the skipped places and the labels, in whole rows; none for no labels.
std::uint64_t rowsFor(const SheetRun& run, std::size_t addresses);

// Prints the rows of `order` through the printer channel; afterRow gets the labels printed so far.
Printed printSheet(Printer& printer, const CsvTable& table, const LabelMaker& maker,
                   const Order& order, const SheetRun& run,
                   const std::function<void(std::uint64_t)>& afterRow);

}  // namespace sw::merge
