// Making each label: placeholders, their separators, lines that disappear, and what does not fit.
#include <gtest/gtest.h>

#include "doubles/InProcessMerge.h"

namespace sw::test {
namespace {

using Lines = std::vector<std::string>;

TEST(MergeLabel, EmptyFieldsTakeTheirSeparatorsAndEmptyLinesGo) {
    const Lines layout{" {name}", " {city}, {state} {zip}", " Attn: {dept}!", " {country}", " --"};
    const struct {
        const char* row;
        Lines label;
    } cases[] = {
        {"Jane,Springfield,IL,62701,Sales,US", {" Jane", " Springfield, IL 62701", " Attn: Sales!", " US", " --"}},
        {"Jane,Springfield,,62701,,US", {" Jane", " Springfield 62701", " US", " --"}},
        {"Jane,,IL,62701,,", {" Jane", " IL 62701", " --"}},
        {"Jane,Springfield,IL,,,", {" Jane", " Springfield, IL", " --"}},
        {",,,  ,Sales,", {" Attn: Sales!", " --"}},
        {"\"Jane\nDoe\",\"Springfield\nEast\",IL,,,", {" Jane", " Doe", " Springfield", " East, IL", " --"}},
    };
    for (const auto& c : cases) {
        const ListOutcome out =
            runList(std::string("name,city,state,zip,dept,country\n") + c.row + "\n", {"--lines", "9"}, layout);
        ASSERT_EQ(out.status, 0) << c.row << out.warnings;
        EXPECT_EQ(labelsOf(out.printed, 9), std::vector<Lines>{c.label}) << c.row;
    }
}

TEST(MergeLabel, PlaceholdersByNameOrNumberAndLinesWithoutThem) {
    // Names without regard to case or blanks; a blank line inside the layout stays, blank lines at
    // its end and braces around nothing are text.
    const Lines layout{"{ NAME }", "", "{3} {}", "{zip", "   ", ""};
    const ListOutcome out = runList(" Name ,x,City\nJane,,Rome\n", {}, layout);
    ASSERT_EQ(out.status, 0) << out.warnings;
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Jane", "", "Rome {}", "{zip"}}));
}

TEST(MergeLabel, ThePlainLayoutIsOneColumnALine) {
    ListOutcome out = runList("a,b,c\n1,,3\n");
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"1", "3"}}));
    out = runList("1,2\n3,4,5,6\n", {"--no-header"});
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"1", "2"}, {"3", "4", "5", "6"}}));
    // A header far wider than any address: the fields that are there, their breaks and
    // characters as in any layout.
    std::string header = "c1";
    for (int c = 2; c <= 100000; ++c) header += ",c" + std::to_string(c);
    out = runList(header + "\n\"x\ny\",,\tz\u00E9\n,,,,,,last\n");
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"x", "y", " z\x82"}, {"last"}}));
}

TEST(MergeLabel, ListTextCannotCommandThePrinter) {
    const ListOutcome out = runList("name\n\"a\tb\x1B[2J\x07\"\n");
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"a b [2J"}}));
    for (const char c : out.printed) EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 || c == '\r' || c == '\n');
}

TEST(MergeLabel, CharactersThePrinterLacksAreWarnedAbout) {
    const ListOutcome out = runList("name\nJos\u00E9\n\u0150d\u00F6n \u20AC\n");
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Jos\x82"}, {"Od\x94n EUR"}}));
    EXPECT_EQ(out.warnings, "list.csv:3: address 2: characters the printer lacks are printed as plain letters\n");
    EXPECT_EQ(out.status, 0);
}

TEST(MergeLabel, TheWarningsOfALongListComeInItsOrder) {
    // Checked in stretches on several threads: runs of replaced letters broken by plain names
    // and by names too long, a quoted line break moving the line numbers off the row numbers.
    std::string csv = "name\n", expected;
    std::size_t line = 2;
    for (std::size_t a = 1; a <= 200000; ++a, ++line) {
        const bool replaced = a % 7 != 0, wide = a % 997 == 0, broken = a % 50000 == 0;
        std::string name = std::string(replaced ? "\u0141ukasz" : "Jan") + (wide ? std::string(40, 'x') : "");
        if (broken) name = "\"" + name + "\n2\"";
        csv += name + "\n";
        const std::string at = "list.csv:" + std::to_string(line) + ": address " + std::to_string(a) + ": ";
        if (wide)
            expected += at + "line 1 is " + std::to_string(name.size() - (replaced ? 1 : 0) - (broken ? 4 : 0)) +
                        " characters, the label holds 34; left out\n";
        if (replaced) expected += at + "characters the printer lacks are printed as plain letters\n";
        if (broken) ++line;
    }
    const ListOutcome out = runList(csv, {"--overflow", "skip"});
    EXPECT_EQ(out.status, 0);
    // Line by line: a diff of the whole texts would take more memory than there is.
    const auto lines = [](std::string_view text) {
        Lines split;
        for (std::size_t end; (end = text.find('\n')) != text.npos; text.remove_prefix(end + 1))
            split.emplace_back(text.substr(0, end));
        return split;
    };
    const Lines got = lines(out.warnings), wanted = lines(expected);
    ASSERT_EQ(got.size(), wanted.size());
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], wanted[i]) << "warning " << i + 1;
    EXPECT_EQ(out.warnings.back(), '\n');
}

TEST(MergeLabel, ALabelUsesItsWholeWidthPaddedWithBlanks) {
    const ListOutcome out = runList("n\n  12345678\n", {"--chars", "10", "--lines", "2"});
    EXPECT_EQ(out.printed, "  12345678 \r\n           \r\n \r\n");
}

const std::string tooWide = "name,street\nJane,12 High Street\nJohn,1234567890 1234567890 1234567890 12345678\n"
                            "Anna,\"a\nb\nc\nd\ne\nf\"\n";

TEST(MergeFit, StopPrintsNothingAndReportsEveryProblem) {
    const ListOutcome out = runList(tooWide);
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.printed, "");
    EXPECT_TRUE(out.titles.empty());
    EXPECT_EQ(out.warnings,
              "list.csv:3: address 2: line 2 is 41 characters, the label holds 34\n"
              "list.csv:4: address 3: needs 7 lines, the label holds 5 (--lines 7, or --overflow cut or skip)\n"
              "stickerwrite: nothing printed: the addresses above do not fit the label "
              "(--overflow cut or skip prints the list)\n");
}

// Past nine lines, the most a label holds, more lines are no way on.
TEST(MergeFit, ALabelOfMoreThanNineLinesNamesOnlyTheOverflow) {
    const ListOutcome out = runList("name,street\nAnna,\"a\nb\nc\nd\ne\nf\ng\nh\ni\"\n");
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.warnings, "list.csv:2: address 1: needs 10 lines, the label holds 5 (--overflow cut or skip)\n"
                            "stickerwrite: nothing printed: the addresses above do not fit the label "
                            "(--overflow cut or skip prints the list)\n");
}

TEST(MergeFit, CutAndSkipPrintAndWarn) {
    ListOutcome out = runList(tooWide, {"--overflow", "cut"});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Jane", "12 High Street"},
                                                            {"John", "1234567890 1234567890 1234567890 1"},
                                                            {"Anna", "a", "b", "c", "d"}}));
    EXPECT_EQ(out.warnings, "list.csv:3: address 2: line 2 is 41 characters, the label holds 34; cut to fit\n"
                            "list.csv:4: address 3: needs 7 lines, the label holds 5; cut to fit\n");
    out = runList(tooWide, {"--overflow=skip"});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Jane", "12 High Street"}}));
    EXPECT_EQ(out.warnings, "list.csv:3: address 2: line 2 is 41 characters, the label holds 34; left out\n"
                            "list.csv:4: address 3: needs 7 lines, the label holds 5; left out\n");
}

TEST(MergeFit, ALineOfExactlyTheWidthFitsAndTrailingBlanksDoNotCount) {
    const ListOutcome out = runList("n\n\"12345678   \"\n", {"--chars", "8"});
    EXPECT_EQ(out.status, 0) << out.warnings;
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"12345678"}}));
}

TEST(MergeUsage, APlaceholderTheFileHasNoColumnFor) {
    const struct {
        const char* csv;
        Lines layout;
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {"name\nJane\n", {"{city}"}, {}, "list.csv has no column named \"city\""},
        {"name\nJane\n", {"{2}"}, {}, "list.csv has no column 2 (it has 1)"},
        {"name\nJane\n", {"{0}"}, {}, "list.csv has no column 0 (it has 1)"},
        {"Jane\n",
         {"{name}"},
         {"--no-header"},
         "column \"name\" is named, but with --no-header list.csv names no columns"},
        {"name\nJane\n", {}, {"--sort", "zip"}, "list.csv has no column named \"zip\""},
    };
    for (const auto& c : cases) {
        try {
            runList(c.csv, c.options, c.layout);
            ADD_FAILURE() << c.message;
        } catch (const cli::UsageError& mistake) {
            EXPECT_STREQ(mistake.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace sw::test
