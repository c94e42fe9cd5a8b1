// What the readers throw is a failure like any other: it reaches a command's exit, and the
// program's, with its message and status 1, whether or not a caller on the way catches it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "addressfiles/Csv.h"
#include "addressfiles/VCard.h"
#include "cli/Exit.h"
#include "doubles/StderrOf.h"

namespace sw::test {
namespace {

const cli::Command& reading() {
    static const cli::Command command{
        "reading",  "Usage: stickerwrite reading FILE\n",
        "Reads.\n", {{.name = "help", .help = "show this text and exit", .stopsParsing = true}},
        "",
    };
    return command;
}

TEST(ReadFailure, EachReachesTheExitsWithItsMessage) {
    std::FILE* warnings = std::fopen("/dev/null", "w");
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { addressfiles::readCsv("name\nAnn\n", ',', "list.csv", nullptr, 4); },
         "stickerwrite: Cannot read list.csv: it is larger than 4 GiB\n"},
        {[] { addressfiles::readCsv("name\n\"Ann\nBo\n", ',', "list.csv"); },
         "stickerwrite: list.csv:2: a quoted field is not closed\n"},
        {[&] { addressfiles::readVCards("BEGIN:VCARD\r\nFN:Ann\r\n", "cards.vcf", warnings); },
         "stickerwrite: cards.vcf:1: a card is not closed (no END:VCARD)\n"},
    };
    for (const auto& [read, words] : cases) {
        char name[] = "reading";
        char* argv[] = {name, nullptr};
        const auto command = stderrOf([&] {
            return cli::runCommand(
                reading(), 1, argv, [](std::string_view) {},
                [&](const cli::Parsed&) {
                    read();
                    return 0;
                });
        });
        EXPECT_EQ(command, std::make_pair(1, words));
        // As main reports what ended the full-screen program.
        const auto program = stderrOf([&] {
            try {
                read();
                return 0;
            } catch (...) {
                return cli::report(std::current_exception(), nullptr);
            }
        });
        EXPECT_EQ(program, std::make_pair(1, words));
    }
    std::fclose(warnings);
}

}  // namespace
}  // namespace sw::test
