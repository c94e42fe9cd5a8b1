#pragma once

// From the file's addresses to the labels in the order they print: every label made and
// checked first, then sort, unique and from.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collation/Collator.h"
#include "addressfiles/Csv.h"
#include "labels/Layout.h"
#include "labels/Order.h"

namespace sw::labels {

// What becomes of an address that does not fit the label: the run stops before printing, the
// lines are cut to fit, or the address is left out.
enum class Overflow { stop, cut, skip };

struct LabelSize {
    std::size_t width = 34;
    std::size_t height = 5;
};

// A label measured as a page stock draws it. Where each label's own lines decide its size (a
// page stock given no --lines or --chars: fitsEach), what keeps one from fitting; and where the
// label carries a code, what keeps the code from being drawn (`code`). Each in the words that
// follow "FILE:LINE: address N: ", or empty. Asked from several threads at once.
class LabelFit {
public:
    virtual bool fitsEach() const = 0;
    virtual std::string problem(const MadeLabel& label, std::string& code) const = 0;

protected:
    ~LabelFit() = default;
};

// The size that leaves a label as made: a fitted label's lines are never cut by characters.
inline constexpr LabelSize unboundedSize{1'000'000, 1'000'000};

// "FILE:LINE: address N: ", as each warning of an address begins; `what` goes after the number
// (" (a household of 3)").
std::string addressPlace(const std::string& fileName, const addressfiles::CsvRow& row, std::size_t number,
                         std::string_view what = {});
// "line 2 is 41 characters, the label holds 34", or "needs 7 lines, the label holds 5".
std::string problemWords(const FitProblem& problem, const LabelSize& size);
// What --overflow does to a label that does not fit, as its warning ends: "; cut to fit",
// "; left out", or nothing where the run stops.
const char* overflowOutcome(Overflow overflow);

// What the faces of a page printer lack, asked of each address's label as it is checked (by
// several threads at once in a long list).
class Faces {
public:
    struct Missing {
        char32_t character = 0;
        std::string_view package;  // Debian's package of faces that have it, or empty
    };
    // The label's characters that no installed face has, each once, in the order they come.
    virtual void missing(const MadeLabel& label, std::vector<Missing>& found) const = 0;

protected:
    ~Faces() = default;
};

// "no installed font has 山 (U+5C71); it prints blank (Debian: fonts-noto-cjk)".
std::string missingText(const std::vector<Faces::Missing>& missing);

// Makes every address's label (rows from `first` on are addresses) and writes each problem, each
// transliterated address and, with `faces`, each address with characters no face has on
// `warnings` as it is found; a label fits the size, or with `fit` as fit measures it. Returns the
// rows to print in file order: all of them with cut, those that fit with skip; with stop, none
// when any does not fit (`fits` false). Where the maker makes codes, `codeless` gets the rows, in
// order, whose labels print without one: those that make none, and with cut those whose code
// cannot be drawn; a US address that prints (or would, with stop) without the routing code its
// ZIP Code does not make, or without a ZIP Code, is warned of.
Order checkAddresses(const addressfiles::CsvTable& table, std::size_t first, const LabelMaker& maker,
                     const LabelSize& size, Overflow overflow, const std::string& fileName, std::FILE* warnings,
                     bool& fits, const Faces* faces = nullptr, const LabelFit* fit = nullptr,
                     std::vector<std::uint32_t>* codeless = nullptr);

// Sorts (when a column is given), leaves out repeated labels (unique), then drops the addresses
// before the from-th. Returns how many addresses there were before that.
std::size_t arrange(Order& order, const addressfiles::CsvTable& table, const LabelMaker& maker, const LabelSize& size,
                    std::optional<std::size_t> sortColumn, collation::Collator* collator, bool unique,
                    std::uint64_t from);

// In the order of a column's text as the collator orders it, else (no collator: ICU could not be
// loaded) by code points without regard to case; equal keys keep their order. With `columns`
// more than 1, the ties of that column go by the next, and so on.
void sortByColumn(std::vector<std::uint32_t>& order, const addressfiles::CsvTable& table, std::size_t column,
                  collation::Collator* collator, std::size_t columns = 1);

// Leaves out each address whose finished label equals an earlier one's.
void keepUnique(std::vector<std::uint32_t>& order, const addressfiles::CsvTable& table, const LabelMaker& maker,
                const LabelSize& size);

}  // namespace sw::labels
