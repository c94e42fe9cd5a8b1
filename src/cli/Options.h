#pragma once

// The options of the command-line commands, GNU style, from one table per command: the parser,
// the checks of each value and the text of --help are all made from it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sw::cli {

// One option: --name, with a value when `value` names it in --help ("N", "TITLE").
// What an option's check says of a value: the message that refuses it, or empty for a value it
// takes.
using Refusal = std::string;

struct Option {
    struct Range {
        std::uint64_t least = 0, most = 0;
    };

    std::string_view name{};
    std::string_view value{};                 // empty: a flag, which takes no value
    std::optional<Range> range{};             // a whole number in decimal digits, least to most
    std::vector<std::string_view> choices{};  // or one of these words
    std::string_view choicesShown{};          // how the mistake lists them; by default "a, b or c"
    // Any further check of the text: the message refusing the value, or empty when it passes.
    Refusal (*check)(std::string_view value) = nullptr;
    std::string_view help{};    // its words in --help; '\n' starts another line, and a
                                // range is shown where they hold {}, else after their first line
    bool stopsParsing = false;  // --help: answered at once, whatever follows
};

// A command: `stickerwrite NAME ...`.
struct Command {
    std::string_view name;     // "merge"
    std::string_view usage;    // "Usage: stickerwrite merge [OPTIONS] FILE\n"
    std::string_view summary;  // what it does, above the options in --help
    std::vector<Option> options;
    std::string_view epilogue;  // below them: statuses, where to read more
};

// What a command line gave: each option's last value (checked), and the operands in order.
class Parsed {
public:
    bool has(std::string_view name) const;
    // The value given; empty when the option was not given.
    const std::string& text(std::string_view name) const;
    // A range option's value, or `otherwise` when it was not given.
    std::uint64_t number(std::string_view name, std::uint64_t otherwise = 0) const;
    std::optional<std::uint64_t> numberIfGiven(std::string_view name) const;

    std::vector<std::string> operands;
    bool stopped = false;  // an option that stops parsing came (--help); nothing after it was read

private:
    friend Parsed parse(const Command& command, int argc, char** argv);
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::uint64_t, std::less<>> numbers_;
};

// argv[0] is the command's name. Throws UsageError (cli/Exit.h) for an unknown option, a value
// missing or not taken, or one its option refuses. Options may follow operands; "--" ends them.
Parsed parse(const Command& command, int argc, char** argv);

// The text of --help: the usage, the summary, one entry an option, the epilogue.
std::string help(const Command& command);

}  // namespace sw::cli
