#pragma once

// Library files built byte by byte, for the tests to start from and to compare with.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "doubles/ScriptedProgram.h"

namespace sw::test {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t recordBytes = 473;

struct StoredLabel {
    std::string title;
    std::array<std::string, 9> line{};
    int linesPerLabel = 5, labelsAcross = 1, charsPerLabel = 34;
    int recordCount = 0;
};

inline void putShort(Bytes& out, int value) {
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

inline void putPadded(Bytes& out, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ');
}

// One record: count, lines, across, characters, the title in 15 and nine lines in 50 each.
inline Bytes recordOf(const StoredLabel& label) {
    Bytes out;
    putShort(out, label.recordCount);
    putShort(out, label.linesPerLabel);
    putShort(out, label.labelsAcross);
    putShort(out, label.charsPerLabel);
    putPadded(out, label.title, 15);
    for (const auto& line : label.line) putPadded(out, line, 50);
    return out;
}

// A header of zero bytes holding the count, then the labels, then zero bytes to a whole block.
inline Bytes libraryOf(const std::vector<StoredLabel>& labels) {
    Bytes out(recordBytes, 0);
    const int count = static_cast<int>(labels.size()) + 1;
    out[0] = static_cast<std::uint8_t>(count & 0xFF);
    out[1] = static_cast<std::uint8_t>(count >> 8);
    for (const auto& label : labels) {
        const Bytes record = recordOf(label);
        out.insert(out.end(), record.begin(), record.end());
    }
    out.resize((out.size() + 127) / 128 * 128, 0);
    return out;
}

// Record n of a file's bytes, zero bytes for the part past its end.
inline Bytes recordIn(const Bytes& file, int n) {
    Bytes record(recordBytes, 0);
    const std::size_t start = static_cast<std::size_t>(n - 1) * recordBytes;
    for (std::size_t i = 0; i < recordBytes && start + i < file.size(); ++i) record[i] = file[start + i];
    return record;
}

inline int countIn(const Bytes& file) { return static_cast<std::int16_t>(file[0] | (file[1] << 8)); }

inline StoredLabel named(const std::string& title, const std::string& line1 = "") {
    StoredLabel label;
    label.title = title;
    label.line[0] = line1.empty() ? " " + title + " line" : line1;
    return label;
}

// Puts a label into memory once the program has started, as the editor would leave it.
inline ScriptedProgram& withLabel(ScriptedProgram& rig, const std::vector<std::string>& lines) {
    rig.then([&rig, lines] {
        auto& state = rig.state;
        for (std::size_t i = 0; i < lines.size(); ++i) state.labelLine(static_cast<int>(i) + 1) = lines[i];
    });
    return rig;
}

// Labels with these titles, each stored with the record count of its place in the library.
inline std::vector<StoredLabel> labelsNamed(std::initializer_list<const char*> titles) {
    std::vector<StoredLabel> labels;
    int count = 1;
    for (const char* title : titles) {
        labels.push_back(named(title));
        labels.back().recordCount = count++;
    }
    return labels;
}

// The directory of this library on the screen.
inline std::unique_ptr<ScriptedProgram> directoryOf(const Bytes& library) {
    auto rig = std::make_unique<ScriptedProgram>();
    writeBytes(rig->file("STKRWRIT.LBS"), library);
    rig->press({key::F1, 'h'});
    return rig;
}

// The directory's delete, asked for this title.
inline std::unique_ptr<ScriptedProgram> deleting(const Bytes& library, const std::string& title) {
    auto rig = directoryOf(library);
    rig->press({'d'}).type(title).press({key::Enter});
    return rig;
}

}  // namespace sw::test
