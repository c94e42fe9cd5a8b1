#pragma once

// What the mailing-list command reads besides the address file: the sheet and the layout, from
// the working directory's configuration or a saved label, never creating either file.
#include <string>
#include <vector>

#include "core/ProgramState.h"
#include "addressfiles/Csv.h"
#include "model/Failure.h"

namespace sw::merge {

struct LayoutSource {
    LabelConfig sheet;
    std::vector<std::string> lines;  // empty: the plain layout
};

// The sheet of STKRWRIT.CNF as the program reads it (the defaults when it is missing or empty).
LayoutSource configuredSheet();

// The first saved label whose title begins with `title` (folded as the load command folds it):
// its lines 1 to its linesPerLabel as stored, and its sheet brought into range. A Failure when
// there is no library or no such label.
LayoutSource savedLabel(const std::string& title);

// "Cannot read NAME: it is larger than 4 GiB".
Failure tooLarge(const std::string& name);

// The whole of a file, or of standard input for "-". A Failure (tooLarge) for more than `limit`
// bytes: a regular file's size is looked at before it is read, a stream stops once past it.
std::string readWhole(const std::string& path, const std::string& name, std::size_t limit = textLimit);

}  // namespace sw::merge
