#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Exit.h"
#include "cli/Options.h"
#include "doubles/StderrOf.h"

namespace sw::test {
namespace {

std::string noDots(std::string_view value) {
    return value.find('.') == std::string_view::npos ? "" : "--name takes no dots";
}

const cli::Command& sample() {
    static const cli::Command command{
        "sample",
        "Usage: stickerwrite sample [OPTIONS] FILE\n",
        "Does nothing.\n",
        {
            {.name = "count", .value = "N", .range = {{2, 1'000'000}}, .help = "how many, {} of them"},
            {.name = "size", .value = "N", .range = {{1, 9}}, .help = "how big\nin letters"},
            {.name = "mode", .value = "fast|slow", .choices = {"fast", "slow"}, .help = "how"},
            {.name = "name", .value = "TEXT", .check = noDots, .help = "what"},
            {.name = "quiet", .help = "say nothing"},
            {.name = "help", .help = "show this text and exit", .stopsParsing = true},
        },
        "The end.\n",
    };
    return command;
}

cli::Parsed parsed(std::vector<std::string> words) {
    words.insert(words.begin(), "sample");
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    return cli::parse(sample(), static_cast<int>(argv.size()), argv.data());
}

TEST(CommandOptions, ValuesAreCheckedByTheirOptionAndTheLastOneCounts) {
    const cli::Parsed given = parsed({"a", "--count=5", "--mode", "slow", "--count", "7", "--quiet", "--", "--size"});
    EXPECT_EQ(given.number("count"), 7u);
    EXPECT_EQ(given.number("size", 3), 3u);
    EXPECT_FALSE(given.numberIfGiven("size"));
    EXPECT_EQ(given.text("mode"), "slow");
    EXPECT_TRUE(given.has("quiet"));
    EXPECT_FALSE(given.has("name"));
    EXPECT_EQ(given.operands, (std::vector<std::string>{"a", "--size"}));

    const std::vector<std::pair<std::vector<std::string>, std::string>> mistakes = {
        {{"--count", "1"}, "--count takes a whole number from 2 to 1000000, not '1'"},
        {{"--count", "+3"}, "--count takes a whole number from 2 to 1000000, not '+3'"},
        {{"--mode", "medium"}, "--mode takes fast or slow, not 'medium'"},
        {{"--name", "a.b"}, "--name takes no dots"},
        {{"--quiet=yes"}, "option '--quiet' takes no value"},
        {{"--size"}, "option '--size' needs a value"},
        {{"--si"}, "option '--size' needs a value"},
        {{"--loud"}, "unknown option '--loud'"},
    };
    for (const auto& [words, message] : mistakes) {
        try {
            parsed(words);
            ADD_FAILURE() << testing::PrintToString(words) << " was taken";
        } catch (const cli::UsageError& mistake) {
            EXPECT_EQ(mistake.what(), message);
            EXPECT_EQ(mistake.status(), 2);
        }
    }
}

TEST(CommandOptions, HelpIsAnsweredBeforeWhatFollowsAndMadeFromTheTable) {
    const cli::Parsed given = parsed({"--help", "--count", "0"});
    EXPECT_TRUE(given.stopped);
    EXPECT_TRUE(given.has("help"));
    EXPECT_EQ(cli::help(sample()), "Usage: stickerwrite sample [OPTIONS] FILE\n"
                                   "\n"
                                   "Does nothing.\n"
                                   "\n"
                                   "  --count N            how many, 2 to 1,000,000 of them\n"
                                   "  --size N             how big, 1 to 9\n"
                                   "                       in letters\n"
                                   "  --mode fast|slow     how\n"
                                   "  --name TEXT          what\n"
                                   "  --quiet              say nothing\n"
                                   "  --help               show this text and exit\n"
                                   "\n"
                                   "The end.\n");
}

// What report writes on stderr, and the status it gives.
std::pair<int, std::string> reported(std::exception_ptr ended, const cli::Command* command) {
    return test::stderrOf([&] { return cli::report(ended, command); });
}

TEST(CommandExit, EachFailureEndsWithItsStatusAndWords) {
    const std::vector<std::tuple<std::exception_ptr, int, std::string>> cases = {
        {std::make_exception_ptr(cli::UsageError("no file")), 2,
         "stickerwrite sample: no file\nUsage: stickerwrite sample [OPTIONS] FILE\n"},
        {std::make_exception_ptr(Failure("Cannot open a: gone")), 1, "stickerwrite: Cannot open a: gone\n"},
        {std::make_exception_ptr(Failure("bell \a here")), 1, "stickerwrite: bell \\a here\n"},
        {std::make_exception_ptr(cli::readerGone()), 141, ""},
        {std::make_exception_ptr(Interrupted(SIGTERM)), 128 + SIGTERM, "stickerwrite: Stopped by signal: Terminated\n"},
        {std::make_exception_ptr(std::runtime_error("odd")), 1, "stickerwrite: odd\n"},
    };
    for (const auto& [ended, status, words] : cases) {
        const auto [given, text] = reported(ended, &sample());
        EXPECT_EQ(given, status) << words;
        EXPECT_EQ(text, words);
    }
}

}  // namespace
}  // namespace sw::test
