#pragma once

#include <memory>
#include <string>
#include <vector>

#include "doubles/ScriptedProgram.h"

namespace sw::test {

// Each text followed by the printer's line end.
inline std::string printerLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return bytes;
}

// Label line i of a label `chars` wide: a blank, its number, and blanks to the width.
inline std::string labelText(int i, int chars) {
    std::string line = " L" + std::to_string(i);
    line.resize(static_cast<std::size_t>(chars), ' ');
    return line;
}

// A program with this sheet in its configuration file and, unless `typedLines` is 0, a label of
// `typedLines` lines `typedChars` wide in memory, at the label menu.
inline std::unique_ptr<ScriptedProgram> atLabelMenu(int across, int lines, int chars, int typedLines = -1,
                                                    int typedChars = -1) {
    auto rig = std::make_unique<ScriptedProgram>();
    writeBytes(rig->file("STKRWRIT.CNF"), {static_cast<std::uint8_t>(across), 0, static_cast<std::uint8_t>(lines), 0,
                                           static_cast<std::uint8_t>(chars), 0, 1, 0, 0, 0});
    if (typedLines < 0) typedLines = lines;
    if (typedChars < 0) typedChars = chars;
    ScriptedProgram* r = rig.get();
    rig->then([r, typedLines, typedChars] {
        for (int i = 1; i <= typedLines; ++i) r->state.labelLine(i) = labelText(i, typedChars);
    });
    rig->press({key::F1});
    return rig;
}

// The texts of these rows, each as it stands when the printer takes a write.
struct Snapshot {
    std::string bytes;
    std::vector<std::string> rows;
};

inline std::vector<Snapshot>& recordRows(ScriptedProgram& rig, std::vector<int> rows) {
    auto snapshots = std::make_shared<std::vector<Snapshot>>();
    rig.printerPort.onWrite = [&rig, rows, snapshots](std::string_view bytes) {
        Snapshot shot{std::string(bytes), {}};
        for (int row : rows) shot.rows.push_back(rig.text(row));
        snapshots->push_back(std::move(shot));
    };
    // Kept alive by the port's function for as long as the rig lives.
    return *snapshots;
}

}  // namespace sw::test
