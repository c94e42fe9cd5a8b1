#pragma once

// The configuration file read at start-up and written when the user makes a configuration
// permanent.
#include <filesystem>

#include "core/ProgramState.h"

namespace sw {
class SystemCalls;
}  // namespace sw

namespace sw::config {

// The sheet and sound the file at `path` describes (config::fromRecord); a missing or short file
// reads as zeros, which is the defaults.
LabelConfig loadConfig(SystemCalls& calls, const std::filesystem::path& path);
// `config` as the file's one record, each value rounded halves away from zero.
void saveConfig(SystemCalls& calls, const std::filesystem::path& path, const LabelConfig& config);

}  // namespace sw::config
