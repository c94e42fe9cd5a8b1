#include "cli/Options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>

#include "cli/Exit.h"

namespace sw::cli {
namespace {

// getopt_long's value for option k; far above any character, so a short option is never one.
constexpr int firstValue = 1000;

std::string dashed(std::string_view name) { return "--" + std::string(name); }

std::string shownChoices(const Option& option) {
    if (!option.choicesShown.empty()) return std::string(option.choicesShown);
    std::string shown;
    for (std::size_t k = 0; k < option.choices.size(); ++k) {
        if (k > 0) shown += k + 1 == option.choices.size() ? " or " : ", ";
        shown += option.choices[k];
    }
    return shown;
}

std::uint64_t wholeNumber(const Option& option, const std::string& value) {
    const std::string mistake = dashed(option.name) + " takes a whole number from " +
                                std::to_string(option.range->least) + " to " + std::to_string(option.range->most) +
                                ", not '" + value + "'";
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) throw UsageError(mistake);
    errno = 0;
    const unsigned long long parsed = std::strtoull(value.c_str(), nullptr, 10);
    if (errno == ERANGE || parsed < option.range->least || parsed > option.range->most) throw UsageError(mistake);
    return parsed;
}

// The option getopt_long refused: a short one by its letter, a long one by its name, or as
// written when it is none of ours.
std::string offending(const Command& command, int argc, char** argv) {
    if (optopt >= firstValue && static_cast<std::size_t>(optopt - firstValue) < command.options.size())
        return dashed(command.options[static_cast<std::size_t>(optopt - firstValue)].name);
    if (optopt > 0 && optopt < 0x80) return std::string("-") + static_cast<char>(optopt);
    return optind >= 1 && optind <= argc ? argv[optind - 1] : "?";
}

// "1,000,000": the help text's figures are read, not parsed.
std::string grouped(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string shown;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) shown += ',';
        shown += digits[k];
    }
    return shown;
}

}  // namespace

bool Parsed::has(std::string_view name) const { return values_.find(name) != values_.end(); }

const std::string& Parsed::text(std::string_view name) const {
    static const std::string none;
    const auto found = values_.find(name);
    return found == values_.end() ? none : found->second;
}

std::uint64_t Parsed::number(std::string_view name, std::uint64_t otherwise) const {
    return numberIfGiven(name).value_or(otherwise);
}

std::optional<std::uint64_t> Parsed::numberIfGiven(std::string_view name) const {
    const auto found = numbers_.find(name);
    if (found == numbers_.end()) return std::nullopt;
    return found->second;
}

Parsed parse(const Command& command, int argc, char** argv) {
    std::vector<std::string> names;  // getopt_long keeps pointers to them
    names.reserve(command.options.size());
    std::vector<::option> table;  // getopt_long's own
    for (std::size_t k = 0; k < command.options.size(); ++k) {
        names.emplace_back(command.options[k].name);
        table.push_back({names.back().c_str(), command.options[k].value.empty() ? no_argument : required_argument,
                         nullptr, firstValue + static_cast<int>(k)});
    }
    table.push_back({nullptr, 0, nullptr, 0});

    Parsed parsed;
    optind = 0;  // getopt starts afresh on every call
    opterr = 0;
    for (;;) {
        const int found = getopt_long(argc, argv, ":", table.data(), nullptr);
        if (found == -1) break;
        if (found == ':') throw UsageError("option '" + offending(command, argc, argv) + "' needs a value");
        if (found < firstValue) {
            // One of ours given a value it does not take (--dry-run=1), or none of ours.
            if (optopt >= firstValue)
                throw UsageError("option '" + offending(command, argc, argv) + "' takes no value");
            throw UsageError("unknown option '" + offending(command, argc, argv) + "'");
        }
        const Option& given = command.options[static_cast<std::size_t>(found - firstValue)];
        const std::string key(given.name);
        std::string value = optarg ? optarg : "";
        if (given.range) parsed.numbers_[key] = wholeNumber(given, value);
        if (!given.choices.empty()) {
            bool known = false;
            for (const std::string_view choice : given.choices) known = known || choice == value;
            if (!known)
                throw UsageError(dashed(given.name) + " takes " + shownChoices(given) + ", not '" + value + "'");
        }
        if (given.check) {
            if (const std::string mistake = given.check(value); !mistake.empty()) throw UsageError(mistake);
        }
        parsed.values_[key] = std::move(value);
        if (given.stopsParsing) {
            parsed.stopped = true;
            return parsed;
        }
    }
    for (int i = optind; i < argc; ++i) parsed.operands.emplace_back(argv[i]);
    return parsed;
}

std::string help(const Command& command) {
    std::string text(command.usage);
    text += "\n";
    text += command.summary;
    text += "\n";
    constexpr std::size_t helpColumn = 23;
    for (const Option& option : command.options) {
        std::string entry = "  " + dashed(option.name);
        if (!option.value.empty()) entry += " " + std::string(option.value);
        // The range goes where the words hold {}, else at the end of their first line.
        std::string words(option.help);
        if (option.range) {
            const std::string range = grouped(option.range->least) + " to " + grouped(option.range->most);
            const std::size_t at = words.find("{}");
            if (at != std::string::npos) words.replace(at, 2, range);
            else words.insert(std::min(words.find('\n'), words.size()), ", " + range);
        }
        // The words on the entry's line when they fit beside it, else on lines of their own.
        std::size_t start = 0;
        bool first = true;
        while (start <= words.size()) {
            const std::size_t end = std::min(words.find('\n', start), words.size());
            if (first && entry.size() + 1 < helpColumn) entry.resize(helpColumn, ' ');
            else entry += "\n" + std::string(helpColumn, ' ');
            entry += words.substr(start, end - start);
            first = false;
            start = end + 1;
        }
        text += entry + "\n";
    }
    text += "\n";
    text += command.epilogue;
    return text;
}

}  // namespace sw::cli
