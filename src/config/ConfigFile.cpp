// The sheet configuration and its file: one record of five 16-bit little-endian integers.
#include "config/ConfigFile.h"

#include <cstdint>
#include <vector>

#include "config/ConfigRecord.h"
#include "core/LittleEndian.h"
#include "core/Number.h"
#include "files/RecordFile.h"

namespace sw {
namespace {

constexpr std::size_t configRecordLength = config::recordLength;
constexpr LabelConfig defaultConfig{1, 5, 34, 1, 0};

float storedInteger(const std::vector<std::uint8_t>& record, std::size_t offset) {
    return static_cast<float>(readInt16(&record[offset]));
}

void putInteger(std::vector<std::uint8_t>& record, std::size_t offset, float value) {
    writeInt16(&record[offset], roundHalfAway(value));
}

}  // namespace

LabelConfig config::fromRecord(const std::vector<std::uint8_t>& record) {
    LabelConfig config;
    config.labelsAcross = storedInteger(record, 0);
    config.linesPerLabel = storedInteger(record, 2);
    config.charsPerLabel = storedInteger(record, 4);
    config.soundEffects = storedInteger(record, 6);
    config.configSpare = storedInteger(record, 8);
    if (config.labelsAcross == 0) return defaultConfig;
    // A file written by other means may hold sizes the screens cannot draw or the label cannot
    // hold, or a sound value that the toggle would take many presses to bring to off.
    bringGeometryIntoRange(config);
    if (config.soundEffects != 0) config.soundEffects = 1;
    return config;
}

LabelConfig config::loadConfig(SystemCalls& calls, const std::filesystem::path& path) {
    RecordFile file(calls, path, configRecordLength);
    const std::vector<std::uint8_t> record = file.read(1);
    file.close();
    return fromRecord(record);
}

void config::saveConfig(SystemCalls& calls, const std::filesystem::path& path, const LabelConfig& config) {
    RecordFile file(calls, path, configRecordLength);
    std::vector<std::uint8_t> record(configRecordLength);
    putInteger(record, 0, config.labelsAcross);
    putInteger(record, 2, config.linesPerLabel);
    putInteger(record, 4, config.charsPerLabel);
    putInteger(record, 6, config.soundEffects);
    putInteger(record, 8, config.configSpare);
    file.write(1, record);
    file.close();
}

}  // namespace sw
