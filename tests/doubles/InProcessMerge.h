#pragma once

// The mailing-list command in-process: a CSV text and the command's options in, the printer's
// bytes, the warnings and the status out.
#include <cstdio>
#include <string>
#include <vector>

#include "ScriptedProgram.h"
#include "labels/Layout.h"
#include "commands/Merge.h"
#include "model/Printer.h"

namespace sw::test {

struct ListOutcome {
    int status = -1;
    std::string printed;
    std::string warnings;
    std::vector<std::string> titles;
};

// The options of `merge OPTIONS list.csv`, as the command parses them.
inline commands::MergeOptions mergeOptions(std::vector<std::string> options) {
    std::vector<std::string> words{"merge"};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back("list.csv");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    return commands::parseMergeOptions(static_cast<int>(argv.size()), argv.data());
}

// The default sheet (1 across, 5 lines, 34 characters) unless `sheet` says otherwise; the plain
// layout unless `layout` gives lines. Options as on the command line, the file named list.csv.
// With `gathered`, the printer is one whose lines the channel gathers, like a regular file.
inline ListOutcome runList(const std::string& csv, std::vector<std::string> options = {},
                           std::vector<std::string> layout = {}, LabelConfig sheet = {1, 5, 34, 1, 0},
                           bool gathered = false) {
    const commands::MergeOptions parsed = mergeOptions(std::move(options));
    CapturedPrinterPort port;
    port.mayWait = !gathered;
    WaitCountingDisplay display;
    SystemCalls calls;
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* warnings = open_memstream(&buffer, &size);
    ListOutcome outcome;
    try {
        outcome.status =
            commands::printList(calls, parsed, {sheet, std::move(layout)}, csv, port, display, warnings, false);
    } catch (...) {
        std::fclose(warnings);
        std::free(buffer);
        throw;
    }
    std::fclose(warnings);
    outcome.warnings.assign(buffer, size);
    std::free(buffer);
    outcome.printed = port.received;
    outcome.titles = port.titles;
    return outcome;
}

// The printed lines without their CR LF and trailing blanks.
inline std::vector<std::string> printedLines(const std::string& printed) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < printed.size()) {
        std::size_t end = printed.find("\r\n", at);
        if (end == std::string::npos) end = printed.size();
        std::string line = printed.substr(at, end - at);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
        at = end + 2;
    }
    return lines;
}

// The label lines of a run of one-across labels: each label's non-blank lines, labels apart.
inline std::vector<std::vector<std::string>> labelsOf(const std::string& printed, std::size_t linesPerLabel) {
    const std::vector<std::string> lines = printedLines(printed);
    std::vector<std::vector<std::string>> labels;
    for (std::size_t at = 0; at + linesPerLabel < lines.size() + 1; at += linesPerLabel + 1) {
        std::vector<std::string> label(lines.begin() + static_cast<long>(at),
                                       lines.begin() + static_cast<long>(at + linesPerLabel));
        while (!label.empty() && label.back().empty()) label.pop_back();
        labels.push_back(label);
    }
    return labels;
}

}  // namespace sw::test
