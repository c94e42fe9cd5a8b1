#pragma once

// The configuration file's one record, for whoever reads it as the program does.
#include <cstdint>
#include <vector>

#include "core/ProgramState.h"

namespace sw::config {

inline constexpr char fileName[] = "STKRWRIT.CNF";
inline constexpr std::size_t recordLength = 10;

// The sheet a record of the file describes: the defaults when its labelsAcross is 0, else its
// values brought into the configuration screen's ranges.
LabelConfig fromRecord(const std::vector<std::uint8_t>& record);

}  // namespace sw::config
