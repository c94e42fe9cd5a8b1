#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/AsciiCase.h"

namespace sw {

// The label stock in the printer and the sound setting. Whole numbers in the file, reals in memory.
struct LabelConfig {
    float labelsAcross = 0;
    float linesPerLabel = 0;
    float charsPerLabel = 0;
    float soundEffects = 0;
    float configSpare = 0;
};

// One record of the label library, unpacked: the texts keep their padding.
struct LabelRecord {
    int recordCount = 0;
    int linesPerLabel = 0;
    int labelsAcross = 0;
    int charsPerLabel = 0;
    std::string title;
    std::array<std::string, 9> line;  // line[0] is line1
};

inline constexpr int maxLabelLines = 9;

// One key as read: its character (one, never none), the character's numeric value (0..9 for the
// digits, 0 for every other) and its code.
struct Key {
    int keyCode = 0;
    float keyValue = 0;
    std::string keyText;
};

// Each size to the nearest one the configuration screen accepts: 1..15 across, 2..9 lines,
// 8..50 characters. For sizes that come from a file written by other means.
inline void bringGeometryIntoRange(LabelConfig& config) {
    config.labelsAcross = std::clamp(config.labelsAcross, 1.0f, 15.0f);
    config.linesPerLabel = std::clamp(config.linesPerLabel, 2.0f, 9.0f);
    config.charsPerLabel = std::clamp(config.charsPerLabel, 8.0f, 50.0f);
}

// A typed title as titles are stored and looked for: its letters a to z in capitals, in place.
inline void foldTitleLetters(std::string& title) { makeAsciiUpper(title); }

// What the library keeps from one command to the next.
struct LibraryState {
    // The count the current label carries: written into recordCount of every record written from
    // it, and taken from every record copied into it.
    int countField = 0;
};

// All the state of one run. Every number starts at 0 and every text empty.
struct ProgramState {
    LabelConfig config;

    // The current label; a label is defined exactly when labelLine(1) is not empty.
    std::array<std::string, maxLabelLines> labelLines;
    std::string labelTitle;
    std::string& labelLine(int i) { return labelLines.at(static_cast<std::size_t>(i - 1)); }
    const std::string& labelLine(int i) const { return labelLines.at(static_cast<std::size_t>(i - 1)); }

    LibraryState library;
};

}  // namespace sw
