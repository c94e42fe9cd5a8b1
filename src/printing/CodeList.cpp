#include "printing/CodeList.h"

#include "destinations/FilePrinterPort.h"
#include "destinations/OutputFile.h"
#include "model/Failure.h"
#include "system/FreshFile.h"
#include "system/Signals.h"

namespace sw::print {
namespace {

// A field as CSV writes it: in double quotes, its own doubled, where it holds a comma, a quote
// or a line break.
void appendCsvField(std::string_view field, std::string& out) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

CodeList::CodeList(SystemCalls& calls, const std::string& name)
    : calls_(calls), file_(std::make_unique<OutputFile>(calls, name)) {
    // Records end in CR LF, as RFC 4180 has them and spreadsheets on every system read them.
    held_ = "address,line,code,value\r\n";
}

CodeList::~CodeList() = default;

void CodeList::add(std::uint64_t address, std::uint32_t line, std::string_view kind, std::string_view value) {
    held_ += std::to_string(address);
    held_ += ',';
    if (line > 0) held_ += std::to_string(line);
    held_ += ',';
    held_ += kind;
    held_ += ',';
    appendCsvField(value, held_);
    held_ += "\r\n";
    if (held_.size() >= 64 << 10) flush();
}

void CodeList::flush() {
    if (const int error = writeWaiting(calls_, file_->fd(), held_, watch_); error != 0)
        throw Failure(systemError("write", file_->name(), error));
    held_.clear();
}

void CodeList::seal() {
    flush();
    file_->seal();
}

void CodeList::commit() {
    std::filesystem::path renamed;
    file_->commit(renamed);
    if (!renamed.empty())
        if (const int error = syncDirectoryOf(calls_, renamed))
            throw Failure(systemError("write", file_->name(), error));
}

LabelCodes::LabelCodes(SystemCalls& calls, const CodeOptions& codes) : codes_(codes), serial_(codes.imb.firstSerial) {
    if (!codes.list.empty()) list_ = std::make_unique<CodeList>(calls, codes.list);
}

const std::string& LabelCodes::next(const labels::MadeLabel& label, std::uint64_t before) {
    value_.clear();
    if (codes_.kind == pages::CodeKind::imb) {
        // Each barcode its own serial, copies too; a label without one takes none.
        if (!label.code.empty()) value_ = codes_.imb.value(serial_++, label.code);
        withoutBarcode_ += label.abroad;
    } else if (codes_.kind != pages::CodeKind::none) {
        value_ = label.code;
    }
    // A list's labels by their addresses, as its warnings number them; a saved label's counted.
    if (list_)
        list_->add(label.number > 0 ? label.number : before + 1, label.fileLine,
                   value_.empty() ? "" : codeName(codes_.kind), value_);
    return value_;
}

void LabelCodes::seal() {
    if (list_) list_->seal();
}

void LabelCodes::commit() {
    if (list_) list_->commit();
}

}  // namespace sw::print
