#pragma once

// The list of the codes a run prints (--code-list FILE): a CSV as mail preparation software
// takes it, a row a label in the order they print, put in place only once the run is whole.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cli/StopSignalDisplay.h"
#include "labels/Layout.h"
#include "printing/CodeOptions.h"

namespace sw {
class OutputFile;
class SystemCalls;
}  // namespace sw

namespace sw::print {

class CodeList {
public:
    // The file is settled here (a Failure when it cannot be written) and its header written.
    CodeList(SystemCalls& calls, const std::string& name);
    ~CodeList();
    CodeList(const CodeList&) = delete;
    CodeList& operator=(const CodeList&) = delete;

    // One label: its address's number, the file's line where the address begins (0: none), the
    // code's kind ("" for a label without a code) and the value it encodes.
    void add(std::uint64_t address, std::uint32_t line, std::string_view kind, std::string_view value);
    // Every row on the disk; then put in place by commit. A run that fails between the two, or
    // before, leaves what stood under the name as it was.
    void seal();
    void commit();

private:
    void flush();

    SystemCalls& calls_;
    std::unique_ptr<OutputFile> file_;
    std::string held_;
    cli::StopSignalDisplay watch_;
};

// The codes of a run's labels, one label after another as they print: the value each encodes,
// an Intelligent Mail barcode's serial numbers counted, and the list written when one is named.
class LabelCodes {
public:
    // The list is settled here (a Failure when it cannot be written).
    LabelCodes(SystemCalls& calls, const CodeOptions& codes);
    // The value the next label's code encodes (empty: none), given the label as made and the
    // labels printed before it; its row written to the list. Lives until the next call.
    const std::string& next(const labels::MadeLabel& label, std::uint64_t before);
    // As CodeList's: every row on the disk, then put in place.
    void seal();
    void commit();
    std::uint64_t withoutBarcode() const { return withoutBarcode_; }

private:
    const CodeOptions& codes_;
    std::unique_ptr<CodeList> list_;
    std::uint64_t serial_, withoutBarcode_ = 0;
    std::string value_;
};

}  // namespace sw::print
