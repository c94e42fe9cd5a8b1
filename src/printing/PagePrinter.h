#pragma once

// The list on a page stock: each label on its place of a sheet, or a page of its own on a roll.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "labels/Addresses.h"
#include "printing/SheetPrinter.h"
#include "printing/PageOptions.h"

namespace sw::merge {

// Draws the labels of `order` (made for pages) with the run's skip and copies; progress and the
// summary (which counts `addresses`) on `out` when showProgress. Returns the status.
int printPages(const sheets::PageOptions& options, const CsvTable& table, const LabelMaker& maker,
               const Order& order, std::size_t addresses, const SheetRun& run, std::FILE* out, bool showProgress);

}  // namespace sw::merge
