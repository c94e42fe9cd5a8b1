#pragma once

// The sources of labels besides the address file: the label menu's current label, a saved label
// of the library, and the sheet and layout a mailing list is printed with, from the working
// directory's configuration or a saved label, never creating either file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgramState.h"
#include "addressfiles/Csv.h"
#include "labels/Addresses.h"
#include "labels/Layout.h"
#include "cli/Options.h"
#include "model/Failure.h"

namespace sw {
class SystemCalls;
}  // namespace sw

namespace sw::labels {

struct LayoutSource {
    LabelConfig sheet;
    std::vector<std::string> lines;  // empty: the plain layout
};

// The sheet of STKRWRIT.CNF as the program reads it (the defaults when it is missing or empty).
LayoutSource configuredSheet(SystemCalls& calls);

// The first saved label whose title begins with `title` (folded as the load command folds it):
// its lines 1 to its linesPerLabel as stored, and its sheet brought into range. A Failure when
// there is no library or no such label.
LayoutSource savedLabel(SystemCalls& calls, const std::string& title);

// The library's title for --label: in the program's character set, folded as typed titles are.
// A UsageError past the title's width.
std::string wantedTitle(const std::string& typed);
// --label's check as the options are read: an empty title is refused there.
cli::Refusal titleRefusal(std::string_view title);

// One label printed in copies (the label menu's current label, a saved one, or only the sheet
// for the test labels) and the sheet it is printed on: its lines in the program's character set.
struct OneLabel {
    int across = 1, lines = 1, chars = 1;
    std::vector<std::string> text;  // the label's lines 1 to `lines`, or fewer
};

// The current label on the configured sheet, as the label menu holds them.
OneLabel currentLabel(const ProgramState& state);

// A saved label (or the configured sheet alone) as a loaded label stands in memory: its lines
// cut at its width.
OneLabel labelOf(const LayoutSource& source);

// The label's lines in UTF-8, for a page stock, which draws the characters as they look.
std::vector<std::string> pageText(const OneLabel& label);

// The labels of a run, one after another, as a stock takes them: count() of them, each as made.
// A label taken stays as it is while the labels of a sheet's row after it are taken.
class LabelTexts {
public:
    virtual ~LabelTexts() = default;
    virtual std::uint64_t count() const = 0;
    virtual const MadeLabel& label(std::uint64_t index) = 0;
};

// One label of the lines given, and the value of its code (UTF-8; empty: none).
class OneLabelTexts : public LabelTexts {
public:
    explicit OneLabelTexts(const std::vector<std::string>& lines, std::string code = {});
    std::uint64_t count() const override { return 1; }
    const MadeLabel& label(std::uint64_t) override { return label_; }

private:
    MadeLabel label_;
};

// The whole of a file, or of standard input for "-". addressfiles::TooLarge for more than `limit`
// bytes: a regular file's size is looked at before it is read, a stream stops once past it.
std::string readWhole(SystemCalls& calls, const std::string& path, const std::string& name,
                      std::size_t limit = addressfiles::textLimit);

}  // namespace sw::labels
