#pragma once

// Copies of each address from a column of the file (--copies-from).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "addressfiles/Csv.h"

namespace sw::labels {

// Each row's copies (rows from `first` on are addresses): a blank field is 1. Writes each value
// that is not a whole number from 0 to 1000 on `warnings` as a problem of its address and
// returns false when there was any.
bool copiesFrom(const addressfiles::CsvTable& table, std::size_t first, std::size_t column, const std::string& fileName,
                std::FILE* warnings, std::vector<std::uint16_t>& copies);

// Each address of `order` as many times in a row as its copies, none for 0.
void repeatByCopies(std::vector<std::uint32_t>& order, const std::vector<std::uint16_t>& copies);

}  // namespace sw::labels
