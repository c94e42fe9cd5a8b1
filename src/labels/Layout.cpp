/*
 * Turns a label layout, lines of text with placeholders in braces, into fixed texts and column
 * numbers once, then builds each address's label from them. parseLine resolves every placeholder
 * through Columns::find, so a wrong name ends in a UsageError at parsing and not while labels are
 * made. LabelMaker::make puts all lines of a label into one text buffer, each line being a start
 * and a length in bytes there. fitProblems and cutToFit work on those pairs and leave the buffer
 * alone. makeForPages, where it is wanted, has to run before make, since it converts the layout's
 * texts and changes how fields are added.
 */
#include "labels/Layout.h"

#include <algorithm>

#include "core/AsciiCase.h"
#include "core/Columns.h"
#include "core/Trimmed.h"
#include "addressfiles/Charset.h"
#include "model/Cp437.h"

namespace sw::labels {
namespace {

std::string_view trimmed(std::string_view text) { return sw::trimmed(text, " "); }

// Starts each line after the first of what was added from `from` on `indent` blanks in: the
// lines of a field stand under its first.
void indentBreaks(std::string& text, std::size_t from, std::size_t indent) {
    if (indent == 0 || text.find('\n', from) == std::string::npos) return;
    // Copied out first, because the text is cut back to `from` and built up again with the blanks
    // in it: with an indent of 3, "a\nb" becomes "a\n   b".
    const std::string added = text.substr(from);
    text.resize(from);
    for (const char c : added) {
        text += c;
        if (c == '\n') text.append(indent, ' ');
    }
}

// A layout's text between placeholders, as it was stored.
void appendStored(std::string_view text, std::string& out) { out += text; }

// Empty text must give false, though all_of alone would say true: find would otherwise hand an
// empty string to std::stoul, which throws.
bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The place of a name in the list is cast to postal::Part and added to firstPart for the result,
// so a new part needs its name at the same place as in the enum.
std::size_t Columns::findPart(std::string_view name, const std::string& shown) const {
    // In the order of postal::Part.
    static constexpr std::string_view names[postal::partCount] = {"name",     "family-name", "organization", "street",
                                                                  "locality", "postcode",    "country",      "address"};
    for (std::size_t p = 0; p < postal::partCount; ++p) {
        const auto part = static_cast<postal::Part>(p);
        if (!equalsIgnoringAsciiCase(name, names[p]) &&
            !(part == postal::Part::organization && equalsIgnoringAsciiCase(name, "organisation")))
            continue;
        bool made = true;  // the country: the home country's, where no column names one
        switch (part) {
            case postal::Part::name:
            case postal::Part::familyName: made = postal.hasName(); break;
            case postal::Part::organization: made = postal.organization != postal::noColumn; break;
            case postal::Part::street: made = postal.hasStreet(); break;
            case postal::Part::locality: made = postal.hasLocality(); break;
            case postal::Part::postcode: made = postal.hasPostcode(); break;
            case postal::Part::address: made = postal.anyColumn(); break;
            // A part without a case of its own counts as one that can be made, whatever columns
            // the file has.
            default: break;
        }
        if (!made) throw UsageError(fileName + " has no column to make \"" + shown + "\" of");
        return firstPart + p;
    }
    throw UsageError("\"" + shown +
                     "\" is no part of an address (@name, @family-name, @organization, @street, @locality, "
                     "@postcode, @country, @address)");
}

// Tried in this order: a leading @ is a part of the address, digits alone are a column number from
// 1, anything else is a header name. A header "2024" is therefore taken as a number. `typed`
// serves the messages only.
std::size_t Columns::find(std::string_view text, std::string_view typed) const {
    const std::string_view wanted = trimmed(text);
    const std::string shown(typed.empty() ? wanted : trimmed(typed));
    if (!wanted.empty() && wanted[0] == '@') return findPart(trimmed(wanted.substr(1)), shown);
    if (allDigits(wanted)) {
        // More than nine digits become 0, which the range check refuses, so std::stoul gets at
        // most 999999999 and cannot overflow. "3" gives index 2, and "0" is refused.
        const std::size_t number = wanted.size() > 9 ? 0 : std::stoul(std::string(wanted));
        if (number >= 1 && number <= count) return number - 1;
        throw UsageError(fileName + " has no column " + std::string(wanted) + " (it has " + std::to_string(count) +
                         ")");
    }
    if (!named)
        throw UsageError("column \"" + shown + "\" is named, but with --no-header " + fileName + " names no columns");
    // Made at the first search by name and kept, although find is const, so two threads must not
    // make that first search on one Columns at once. A file without rows has a count of 0, and the
    // loop then leaves the null table untouched.
    if (!namesMade_) {
        for (std::size_t c = 0; c < count; ++c)
            names_.push_back(addressfiles::foldedCase(trimmed(table->field(table->rows[0], c))));
        namesMade_ = true;
    }
    const std::string folded = addressfiles::foldedCase(wanted);
    // Of several columns with the same folded name, the leftmost is found.
    for (std::size_t c = 0; c < names_.size(); ++c)
        if (names_[c] == folded) return c;
    // "Zip" where the file's postal code has another name (a vCard's is "Postal Code").
    const std::string hint =
        postal.hasPostcode() && postal::namesPostcode(wanted) ? " (@postcode is its postal code)" : "";
    throw UsageError(fileName + " has no column named \"" + shown + "\"" + hint);
}

// With a header its field count is the limit, so the extra fields of a longer row cannot be asked
// for by number. The result points to `table`, which has to outlive it.
Columns columnsOf(const addressfiles::CsvTable& table, bool header, const std::string& fileName) {
    Columns columns;
    columns.fileName = fileName;
    columns.named = header;
    if (header && !table.rows.empty()) {
        columns.count = table.rows[0].fieldCount;
        columns.table = &table;
        columns.postal = postal::recogniseColumns(table, table.rows[0]);
    } else {
        // Rows may differ in length and the longest decides: 3, 5 and 4 fields give a count of 5.
        for (const addressfiles::CsvRow& row : table.rows)
            columns.count = std::max<std::size_t>(columns.count, row.fieldCount);
    }
    return columns;
}

// The result holds one text more than columns, and make relies on it: texts[i] stands before
// column i, and the last text after them all. "{City}, {Zip}" gives the texts "", ", " and ""
// around two columns.
LayoutLine parseLine(std::string_view line, const Columns& columns, void (*append)(std::string_view, std::string&),
                     bool inCharset) {
    LayoutLine parsed{{std::string()}, {}};
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t open = line.find('{', at);
        // Stops at the nearest brace of either kind. Without one, `close` is npos, both where no
        // brace opens and where one is left open, and the rest of the line is text.
        const std::size_t close = open == std::string_view::npos ? open : line.find_first_of("{}", open + 1);
        if (close == std::string_view::npos) {
            append(line.substr(at), parsed.texts.back());
            break;
        }
        append(line.substr(at, open - at), parsed.texts.back());
        const std::string_view inside = line.substr(open + 1, close - open - 1);
        if (line[close] == '{' || trimmed(inside).empty()) {  // no placeholder: kept as text
            // A closing brace is kept with the text, but a second opening one is read again, as it
            // may start a placeholder: "a{b{Zip}" is the text "a{b" and the column Zip.
            append(line.substr(open, close - open + (line[close] == '}')), parsed.texts.back());
            at = close + (line[close] == '}');
            continue;
        }
        // A stored layout's, as the editor types them, are in the program's character set; matched as Unicode.
        parsed.columns.push_back(inCharset ? columns.find(addressfiles::utf8FromCharset(inside))
                                           : columns.find(inside));
        parsed.texts.emplace_back();
        at = close + 1;
    }
    return parsed;
}

std::vector<LayoutLine> parseLayout(const std::vector<std::string>& lines, const Columns& columns) {
    std::vector<LayoutLine> layout;
    for (const std::string& stored : lines) {
        std::string_view line = stored;
        // For a line of blanks alone find_last_not_of gives npos, and npos + 1 is 0, so the line
        // becomes empty. Empty lines are dropped at the end of the layout only; those between
        // others keep their place.
        line = line.substr(0, line.find_last_not_of(' ') + 1);
        layout.push_back(parseLine(line, columns, appendStored, true));
    }
    while (!layout.empty() && layout.back().columns.empty() && layout.back().texts[0].empty()) layout.pop_back();
    return layout;
}

// Numbers from 1, as find reads them, so this layout works without a header too: two columns give
// "{1}" and "{2}".
std::vector<std::string> plainLayout(std::size_t columns) {
    std::vector<std::string> lines;
    for (std::size_t c = 1; c <= columns; ++c) lines.push_back("{" + std::to_string(c) + "}");
    return lines;
}

LabelMaker::LabelMaker(std::vector<LayoutLine> layout, const addressfiles::CsvTable& table,
                       const postal::PostalColumns* postal, std::string home)
    : layout_(std::move(layout)), table_(table), postal_(postal), home_(std::move(home)) {
    for (const LayoutLine& line : layout_)
        for (const std::size_t column : line.columns) parts_ = parts_ || isPart(column);
    // make dereferences postal_ whenever parts_ is set, so a null has to be stopped here.
    if (parts_ && !postal_) throw std::logic_error("a layout with parts of the address and no columns for them");
}

// Splits what was added since start at the line breaks of its fields, without trailing blanks.
void LabelMaker::endLine(MadeLabel& label, std::size_t start, bool mayBreak) const {
    // "Ann  \nBob" added at 0 gives the lines (0, 3) and (6, 3): blanks and breaks stay in the
    // text, and no line covers them. Empty text still makes a line, of length 0.
    const std::string_view text = label.text;
    for (;;) {
        const std::size_t lineBreak = mayBreak ? text.find('\n', start) : std::string_view::npos;
        const std::size_t end = lineBreak == std::string_view::npos ? text.size() : lineBreak;
        std::size_t length = end - start;
        while (length > 0 && text[start + length - 1] == ' ') --length;
        label.lines.emplace_back(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length));
        if (lineBreak == std::string_view::npos) return;
        start = lineBreak + 1;
    }
}

// To be run once only: a second run would take texts already converted for stored ones.
void LabelMaker::makeForPages() {
    unicode_ = true;
    for (LayoutLine& line : layout_)
        for (std::string& text : line.texts) text = cp437::pageText(text);
}

bool LabelMaker::appendField(std::string_view field, std::string& text) const {
    if (!unicode_) return addressfiles::appendInCharset(field, text);
    addressfiles::appendPageText(field, text);
    return false;
}

// Looks at the layout alone; a part that only the code's template names does not count.
bool LabelMaker::hasPart(postal::Part part) const {
    for (const LayoutLine& line : layout_)
        for (const std::size_t column : line.columns)
            if (isPart(column) && partOf(column) == part) return true;
    return false;
}

void LabelMaker::make(const addressfiles::CsvRow& address, MadeLabel& label,
                      std::optional<std::string_view> name) const {
    // The label may still hold another address, as LabelFeed fills its slots again and again, so
    // what is added to below starts empty.
    label.text.clear();
    label.lines.clear();
    label.replaced = false;
    label.unicode = unicode_;
    // Each field that is there on a line of its own.
    const std::size_t plain = std::min<std::size_t>(plainColumns_, address.fieldCount);
    for (std::size_t c = 0; c < plain; ++c) {
        const std::string_view field = table_.field(address, c);
        const addressfiles::FieldKind kind = addressfiles::fieldKind(field);
        if (kind == addressfiles::FieldKind::blank) continue;
        const std::size_t start = label.text.size();
        if (kind == addressfiles::FieldKind::plain) label.text += field;
        else label.replaced |= appendField(field, label.text);
        endLine(label, start, kind != addressfiles::FieldKind::plain);
    }
    if (parts_) postal::makeAddress(*postal_, table_, address, home_, label.postal);
    // A given name counts only where the layout has parts, and then a code made from {@name}
    // carries it too, since makeCode reads the same label.postal.
    if (parts_ && name) {
        label.postal.familyName();  // split from the row's own name first
        label.postal.name = *name;
    }
    for (const LayoutLine& line : layout_) {
        const std::size_t start = label.text.size();
        // The first text goes in whether or not the first field is blank. With "Att: {Name} /
        // {City}" and a blank name, the line is "Att: Oslo", without the separator.
        label.text += line.texts[0];
        bool any = false, mayBreak = false;
        for (std::size_t i = 0; i < line.columns.size(); ++i) {
            const std::size_t column = line.columns[i];
            const std::string_view field =
                isPart(column) ? label.postal.part(partOf(column)) : table_.field(address, column);
            const addressfiles::FieldKind kind = addressfiles::fieldKind(field);
            if (kind == addressfiles::FieldKind::blank) continue;
            // The separator before a field goes with it, and the line's first field has none.
            if (any) label.text += line.texts[i];
            if (kind == addressfiles::FieldKind::plain) {
                label.text += field;
            } else {
                // Finds where the current printed line starts. A break before `start` belongs to
                // an earlier line of the layout and must not count.
                const std::size_t lineBreak = label.text.rfind('\n');
                const std::size_t lineStart =
                    lineBreak == std::string::npos || lineBreak < start ? start : lineBreak + 1;
                const std::string_view before = std::string_view(label.text).substr(lineStart);
                // Measured before appendField, which may move the buffer that `before` looks into.
                // Unicode text is counted in columns, as its bytes do not match them. After "To: "
                // the indent is 4.
                const std::size_t indent = unicode_ ? sw::columnsOf(before) : before.size();
                const std::size_t from = label.text.size();
                label.replaced |= appendField(field, label.text);
                indentBreaks(label.text, from, indent);
                mayBreak = true;
            }
            any = true;
        }
        // A line whose fields are all blank disappears along with its first text, while a line
        // without placeholders stays, even an empty one.
        if (!line.columns.empty() && !any) {
            label.text.resize(start);
            continue;
        }
        // Without columns the last text is also the first, which is already there and would be
        // doubled.
        if (!line.columns.empty()) label.text += line.texts.back();
        endLine(label, start, mayBreak);
    }
    // Comes last because makeCode reads the label.postal filled above, and fills it itself only
    // where the layout has no parts.
    if (codeSource_ != CodeWanted::Source::none) makeCode(address, label);
}

// Lines are numbered from 1, and 0 marks too many lines, with their count as the length. Three
// lines, the first of 41, on a label 34 wide and 2 high give {1, 41} and {0, 3}.
std::vector<FitProblem> fitProblems(const MadeLabel& label, std::size_t width, std::size_t height) {
    std::vector<FitProblem> problems;
    for (std::size_t i = 0; i < label.lines.size(); ++i) {
        const std::size_t length = label.unicode ? sw::columnsOf(label.line(i)) : label.lines[i].second;
        if (length > width) problems.push_back({i + 1, length});
    }
    if (label.lines.size() > height) problems.push_back({0, label.lines.size()});
    return problems;
}

void cutToFit(MadeLabel& label, std::size_t width, std::size_t height) {
    if (label.lines.size() > height) label.lines.resize(height);
    for (std::size_t i = 0; i < label.lines.size(); ++i) {
        auto& line = label.lines[i];
        // The line's length is in bytes, so for Unicode text the width in columns is first turned
        // into the bytes that fit.
        const std::size_t kept = label.unicode ? bytesWithin(label.line(i), width) : width;
        line.second = std::min<std::uint32_t>(line.second, static_cast<std::uint32_t>(kept));
    }
}

}  // namespace sw::labels
