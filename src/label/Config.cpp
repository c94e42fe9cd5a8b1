// The sheet configuration and its file: one record of five 16-bit little-endian integers.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Program.h"
#include "core/Number.h"
#include "platform/RecordFile.h"

namespace sw {
namespace {

constexpr char configFileName[] = "STKRWRIT.CNF";
constexpr std::size_t configRecordLength = 10;
constexpr LabelConfig defaultConfig{1, 5, 34, 1, 0};

float storedInteger(const std::vector<std::uint8_t>& record, std::size_t offset) {
    return static_cast<std::int16_t>(record[offset] | (record[offset + 1] << 8));
}

void putInteger(std::vector<std::uint8_t>& record, std::size_t offset, float value) {
    const int whole = std::clamp(roundHalfAway(value), -32768, 32767);
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(whole));
    record[offset] = static_cast<std::uint8_t>(bits & 0xFF);
    record[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

}  // namespace

void Program::loadConfig() {
    RecordFile file(this->file(configFileName), configRecordLength);
    const std::vector<std::uint8_t> record = file.read(1);
    file.close();
    LabelConfig& config = state.config;
    config.labelsAcross = storedInteger(record, 0);
    config.linesPerLabel = storedInteger(record, 2);
    config.charsPerLabel = storedInteger(record, 4);
    config.soundEffects = storedInteger(record, 6);
    config.configSpare = storedInteger(record, 8);
    if (config.labelsAcross == 0) {
        config = defaultConfig;
        return;
    }
    // A file written by other means may hold sizes the screens cannot draw or the label cannot
    // hold; each is brought to the nearest size the configuration screen accepts.
    config.labelsAcross = std::clamp(config.labelsAcross, 1.0f, 15.0f);
    config.linesPerLabel = std::clamp(config.linesPerLabel, 2.0f, 9.0f);
    config.charsPerLabel = std::clamp(config.charsPerLabel, 8.0f, 50.0f);
}

void Program::saveConfig() {
    RecordFile file(this->file(configFileName), configRecordLength);
    std::vector<std::uint8_t> record(configRecordLength);
    const LabelConfig& config = state.config;
    putInteger(record, 0, config.labelsAcross);
    putInteger(record, 2, config.linesPerLabel);
    putInteger(record, 4, config.charsPerLabel);
    putInteger(record, 6, config.soundEffects);
    putInteger(record, 8, config.configSpare);
    file.write(1, record);
    file.close();
}

}  // namespace sw
