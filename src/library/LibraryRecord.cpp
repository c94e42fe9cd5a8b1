#include "library/LibraryRecord.h"

#include <algorithm>
#include <string>

#include "core/LittleEndian.h"
#include "core/Number.h"
#include "files/RecordFile.h"
#include "model/Failure.h"

namespace sw::library {
namespace {

constexpr std::size_t titleOffset = 8;  // as titleIn reads it
constexpr std::size_t firstLineOffset = 23;

int storedInteger(const std::uint8_t* bytes, std::size_t offset) { return readInt16(bytes + offset); }

void putInteger(Bytes& record, std::size_t offset, int value) { writeInt16(&record[offset], value); }

void putText(Bytes& record, std::size_t offset, std::size_t width, const std::string& text) {
    const std::size_t kept = std::min(width, text.size());
    std::copy_n(text.begin(), kept, record.begin() + static_cast<long>(offset));
    std::fill_n(record.begin() + static_cast<long>(offset + kept), width - kept, std::uint8_t{' '});
}

std::string text(const std::uint8_t* bytes, std::size_t offset, std::size_t width) {
    return std::string(reinterpret_cast<const char*>(bytes + offset), width);
}

}  // namespace

LabelRecord decodeRecord(const std::uint8_t* bytes) {
    LabelRecord record;
    record.recordCount = storedInteger(bytes, 0);
    record.linesPerLabel = storedInteger(bytes, 2);
    record.labelsAcross = storedInteger(bytes, 4);
    record.charsPerLabel = storedInteger(bytes, 6);
    record.title = titleIn(bytes);
    for (std::size_t k = 0; k < record.line.size(); ++k)
        record.line[k] = text(bytes, firstLineOffset + k * lineWidth, lineWidth);
    return record;
}

void passThroughLabel(std::uint8_t* bytes) {
    const int lines = std::clamp(storedInteger(bytes, 2), 0, maxLabelLines);
    const auto width = static_cast<std::size_t>(std::clamp(storedInteger(bytes, 6), 0, static_cast<int>(lineWidth)));
    for (int k = 0; k < lines; ++k)
        std::fill_n(bytes + firstLineOffset + static_cast<std::size_t>(k) * lineWidth + width, lineWidth - width,
                    std::uint8_t{' '});
}

LabelRecord currentLabelRecord(const ProgramState& state) {
    LabelRecord record;
    record.recordCount = state.library.countField;
    record.linesPerLabel = roundHalfAway(state.config.linesPerLabel);
    record.labelsAcross = roundHalfAway(state.config.labelsAcross);
    record.charsPerLabel = roundHalfAway(state.config.charsPerLabel);
    record.title = state.labelTitle;
    record.line = state.labelLines;
    return record;
}

Bytes encodeRecord(const LabelRecord& record) {
    Bytes bytes(recordLength);
    putInteger(bytes, 0, record.recordCount);
    putInteger(bytes, 2, record.linesPerLabel);
    putInteger(bytes, 4, record.labelsAcross);
    putInteger(bytes, 6, record.charsPerLabel);
    putText(bytes, titleOffset, titleWidth, record.title);
    for (std::size_t k = 0; k < record.line.size(); ++k)
        putText(bytes, firstLineOffset + k * lineWidth, lineWidth, record.line[k]);
    return bytes;
}

int checkedCount(int count, const std::filesystem::path& path) {
    const std::string name = fileName;
    if (count < 0)
        throw Failure("Cannot use " + name + ": it is damaged, its record count is " + std::to_string(count));
    if (count > 1) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (error) throw Failure(systemError("read", name, error.value()));
        if (static_cast<std::uintmax_t>(count - 1) * recordLength >= size) {
            const auto held = (size + recordLength - 1) / recordLength;
            throw Failure("Cannot use " + name + ": it is damaged, its record count is " + std::to_string(count) +
                          " but it holds only " + std::to_string(held) + " records");
        }
    }
    return count;
}

const std::uint8_t* scanRecords(RecordFile& library, int first, int last, Bytes& block,
                                const std::function<bool(int, const std::uint8_t*)>& each) {
    constexpr int recordsAtOnce = 128;
    if (first > last) return nullptr;
    block.resize(static_cast<std::size_t>(std::min(recordsAtOnce, last - first + 1)) * recordLength);
    const std::uint8_t* bytes = nullptr;
    for (int r = first; r <= last; ++r) {
        if ((r - first) % recordsAtOnce == 0)
            library.read(r, static_cast<std::size_t>(std::min(recordsAtOnce, last - r + 1)), block.data());
        bytes = block.data() + static_cast<std::size_t>((r - first) % recordsAtOnce) * recordLength;
        if (!each(r, bytes)) break;
    }
    return bytes;
}

}  // namespace sw::library
