#pragma once

// The label a layout makes of one address: placeholders filled, empty ones taken out with the
// separator before them, lines that end up empty dropped.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/Exit.h"
#include "addressfiles/Csv.h"
#include "postal/PostalAddress.h"

namespace sw::labels {

// A mistake in how the command was called: its message, the usage, status 2.
using cli::UsageError;

// A placeholder's column past any file's: a part of the postal address ({@name}, ...).
inline constexpr std::size_t firstPart = postal::noColumn - postal::partCount;
inline bool isPart(std::size_t column) { return column >= firstPart && column != postal::noColumn; }
inline postal::Part partOf(std::size_t column) { return static_cast<postal::Part>(column - firstPart); }

// The file's columns as placeholders and --sort name them: by number from 1, by the header's
// name without regard to case (in all of Unicode) or surrounding blanks, or as a part of the postal address ("@name").
struct Columns {
    std::size_t count = 0;
    bool named = false;
    std::string fileName;                           // for the messages
    const addressfiles::CsvTable* table = nullptr;  // whose first row names the columns, when named
    postal::PostalColumns postal;                   // what the names say of the address, when named

    // Column (from 0) of a placeholder's or --sort's text, in UTF-8; a UsageError when there is none, naming `typed`
    // (the text as given) when there is one.
    std::size_t find(std::string_view text, std::string_view typed = {}) const;

private:
    std::size_t findPart(std::string_view name, const std::string& shown) const;
    // The names trimmed and case-folded, made when a placeholder first asks for one.
    mutable std::vector<std::string> names_;
    mutable bool namesMade_ = false;
};

// The columns of a table: its first row's names with a header, else as many as its widest row.
Columns columnsOf(const addressfiles::CsvTable& table, bool header, const std::string& fileName);

// One line of a layout: texts[0], column 0's field, texts[1], ... texts.back(). A line without
// placeholders is texts[0] alone and always stays.
struct LayoutLine {
    std::vector<std::string> texts;
    std::vector<std::size_t> columns;
};

// A line of text around placeholders ("{Name}", "{3}", "{@street}"; a brace left open, or
// braces around blanks alone, stay text): `append` adds the text between them, and each
// placeholder's words name a column of `columns`, in the program's character set (`inCharset`,
// as a stored layout has them) or in UTF-8.
LayoutLine parseLine(std::string_view line, const Columns& columns, void (*append)(std::string_view, std::string&),
                     bool inCharset);

// Layout lines in the program's character set, as stored or written; trailing blanks of each
// line and blank lines at the end do not count. Text in braces that is blank is no placeholder.
std::vector<LayoutLine> parseLayout(const std::vector<std::string>& lines, const Columns& columns);

// "{1}" to "{n}", one a line.
std::vector<std::string> plainLayout(std::size_t columns);

// The code each label of a list carries: none, the text of a template whose placeholders are a
// layout's, or an Intelligent Mail barcode's routing code, made of a US address's ZIP Code.
struct CodeWanted {
    enum class Source { none, text, routing };
    Source source = Source::none;
    std::string text;  // the template, in UTF-8
};

// Appends text as a code takes it, a template's or a field's: each CR LF or lone CR a line feed,
// composed (NFC) as all text from outside is.
void appendCodeText(std::string_view text, std::string& out);

// The routing code of a ZIP Code: its digits, when they are 5, 9 or 11; else empty.
std::string routingCode(std::string_view zip);

// A label as made: its lines, each without trailing blanks, in the program's character set.
struct MadeLabel {
    std::string text;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> lines;  // start and length in text
    bool replaced = false;         // a character the set lacks stands in its plain-letter form
    bool unicode = false;          // UTF-8 for a page printer, its widths counted in columns
    postal::PostalAddress postal;  // the address the parts of a layout come from, made again for each row
    // The value of the code the label carries beside its lines (LabelMaker::makeCodes), in UTF-8;
    // empty: none. For an Intelligent Mail barcode the routing code, empty outside the US
    // (`abroad`) and where the ZIP Code makes none.
    std::string code;
    bool abroad = false;
    // Where the label's address is, for a list of the codes: its number as the warnings count it
    // and the file's line where it begins; 0: no file's.
    std::uint64_t number = 0;
    std::uint32_t fileLine = 0;

    std::string_view line(std::size_t i) const {
        return std::string_view(text).substr(lines[i].first, lines[i].second);
    }
};

class LabelMaker {
public:
    // `postal` and `home` make the parts of the postal address where the layout has them.
    LabelMaker(std::vector<LayoutLine> layout, const addressfiles::CsvTable& table,
               const postal::PostalColumns* postal = nullptr, std::string home = {});
    // The layout "{1}" to "{columns}", one a line, without a line kept for each column: a wide
    // header costs nothing, and each address only as much as the fields it has.
    LabelMaker(std::size_t columns, const addressfiles::CsvTable& table) : plainColumns_(columns), table_(table) {}
    // Given a `name`, the address's name is that text (a household's names joined), its family
    // name still the row's.
    void make(const addressfiles::CsvRow& address, MadeLabel& label,
              std::optional<std::string_view> name = std::nullopt) const;
    // Whether a placeholder of the layout is that part of the postal address.
    bool hasPart(postal::Part part) const;
    // From now on the labels are for a page printer: in UTF-8, the fields with their own letters,
    // the layout's text of the PC character set as its glyphs.
    void makeForPages();
    // From now on each label carries the code `wanted` makes of its address: a template's
    // placeholders are those of `columns`, its parts of the address made for `home`. A
    // UsageError for a placeholder that names nothing, or a routing code without a postal code
    // column.
    void makeCodes(const CodeWanted& wanted, const Columns& columns, const std::string& home);
    CodeWanted::Source codeSource() const { return codeSource_; }

private:
    void makeCode(const addressfiles::CsvRow& address, MadeLabel& label) const;
    void endLine(MadeLabel& label, std::size_t start, bool mayBreak) const;
    bool appendField(std::string_view field, std::string& text) const;
    std::vector<LayoutLine> layout_;
    std::size_t plainColumns_ = 0;
    const addressfiles::CsvTable& table_;
    const postal::PostalColumns* postal_ = nullptr;
    std::string home_;
    bool parts_ = false;  // a placeholder of the layout is a part of the postal address
    bool unicode_ = false;
    CodeWanted::Source codeSource_ = CodeWanted::Source::none;
    LayoutLine codeLine_;     // a template's text, composed, around its placeholders
    bool codeParts_ = false;  // the template or the routing code needs the postal address
};

// What keeps a label from fitting: too many lines, or a line wider than the label (in columns for
// a page printer).
struct FitProblem {
    std::size_t line = 0;    // from 1; 0 for too many lines
    std::size_t length = 0;  // the line's characters, or the lines needed
};
std::vector<FitProblem> fitProblems(const MadeLabel& label, std::size_t width, std::size_t height);
// Cuts the lines to the width and drops those past the height.
void cutToFit(MadeLabel& label, std::size_t width, std::size_t height);

}  // namespace sw::labels
