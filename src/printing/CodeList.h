#pragma once

// The list of the codes a run prints (--code-list FILE): a CSV as mail preparation software
// takes it, a row a label in the order they print, put in place only once the run is whole.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cli/StopSignalDisplay.h"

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

// A field as CSV writes it: in double quotes, its own doubled, where it holds a comma, a quote
// or a line break.
void appendCsvField(std::string_view field, std::string& out);

}  // namespace sw::print
