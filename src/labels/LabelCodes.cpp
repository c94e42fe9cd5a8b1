// The code each label of a list carries beside its lines: a template expanded for its address,
// or the routing code of an Intelligent Mail barcode.
#include <algorithm>

#include "addressfiles/Charset.h"
#include "core/Trimmed.h"
#include "labels/Layout.h"

namespace sw::labels {

void appendCodeText(std::string_view field, std::string& out) {
    if (field.find('\r') == std::string_view::npos) {
        addressfiles::appendPageText(field, out);
        return;
    }
    std::string lines;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\r') lines += field[i];
        else if (i + 1 == field.size() || field[i + 1] != '\n') lines += '\n';
    }
    addressfiles::appendPageText(lines, out);
}

std::string routingCode(std::string_view zip) {
    std::string digits;
    for (const char c : zip)
        if (c >= '0' && c <= '9') digits += c;
    return digits.size() == 5 || digits.size() == 9 || digits.size() == 11 ? digits : std::string();
}

void LabelMaker::makeCodes(const CodeWanted& wanted, const Columns& columns, const std::string& home) {
    codeSource_ = wanted.source;
    if (!postal_) postal_ = &columns.postal;
    if (home_.empty()) home_ = home;
    if (codeSource_ == CodeWanted::Source::routing) {
        if (!columns.postal.hasPostcode()) throw UsageError("--imb needs a postal code column");
        codeParts_ = true;
    } else if (codeSource_ == CodeWanted::Source::text) {
        // Typed on the command line: in UTF-8, as a layout's are not.
        codeLine_ = parseLine(wanted.text, columns, appendCodeText, false);
        codeParts_ = std::any_of(codeLine_.columns.begin(), codeLine_.columns.end(), isPart);
    }
}

void LabelMaker::makeCode(const addressfiles::CsvRow& address, MadeLabel& label) const {
    label.code.clear();
    label.abroad = false;
    if (codeParts_ && !parts_) postal::makeAddress(*postal_, table_, address, home_, label.postal);
    if (codeSource_ == CodeWanted::Source::routing) {
        label.abroad = label.postal.countryCode != "US";
        if (!label.abroad) label.code = routingCode(label.postal.postcode);
        return;
    }
    // As a layout's line: an empty field takes the text before it along, and a template whose
    // fields are all empty makes no code.
    std::string& code = label.code;
    code = codeLine_.texts[0];
    bool any = false;
    for (std::size_t i = 0; i < codeLine_.columns.size(); ++i) {
        const std::size_t column = codeLine_.columns[i];
        const std::string_view field =
            isPart(column) ? label.postal.part(partOf(column)) : table_.field(address, column);
        if (addressfiles::fieldKind(field) == addressfiles::FieldKind::blank) continue;
        if (any) code += codeLine_.texts[i];
        // A field's surrounding blanks are no part of its value.
        appendCodeText(trimmed(field, " \t"), code);
        any = true;
    }
    if (codeLine_.columns.empty()) return;
    if (!any) code.clear();
    else code += codeLine_.texts.back();
}

}  // namespace sw::labels
