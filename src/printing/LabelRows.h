#pragma once

// The rows the label sheets and the test labels print, as text for the printer channel: the
// full-screen program's printouts and the print command's are made here alike.
#include <cstdint>
#include <string>
#include <vector>

namespace sw::print {

// Whole rows for the count of labels asked for: the last row is always printed in full.
std::int64_t rowsFor(float labelCount, int labelsAcross);

// The sheet lines of one row of copies of a label: each of its lines followed by a space, once
// for every label across. A gap line (" ") follows every row.
std::vector<std::string> sheetLines(const std::vector<std::string>& labelLines, int labelsAcross);

// A line of a row of test labels: a label's width of asterisks and two spaces, once for every
// label across; a row is linesPerLabel of them and the gap line.
std::string testLine(int charsPerLabel, int labelsAcross);

}  // namespace sw::print
