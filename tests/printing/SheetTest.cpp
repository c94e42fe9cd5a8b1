// The sheet: rows of labels across, blank places, copies, the order of the list, the options.
#include <gtest/gtest.h>

#include "cli/Exit.h"
#include "doubles/InProcessMerge.h"

namespace sw::test {
namespace {

using Lines = std::vector<std::string>;

// The header row "name" is no address, so this list holds four. The names already stand in sorted
// order and are three letters each, which lets a sheet three characters wide hold them whole.
const std::string fourNames = "name\nAnn\nBob\nCid\nDee\n";

TEST(MergeSheet, RowsAcrossWithSkippedPlacesCopiesAndAPartialLastRow) {
    // Skipped places come before the first label and count as places of a row. With 3 across,
    // --skip 4 leaves the first row blank and pushes Ann to the second place of the next. Copies
    // of one label stand side by side and run on over a row's end, as Bob does with --copies 2.
    // --from 4 --copies 3 starts at Dee and prints only that label, three times.
    const struct {
        std::vector<std::string> options;
        Lines lines;
    } cases[] = {
        {{"--across", "3"}, {"Ann Bob Cid", "Dee"}},
        {{"--across", "3", "--skip", "2"}, {"        Ann", "Bob Cid Dee"}},
        {{"--across", "3", "--skip", "4"}, {"", "    Ann Bob", "Cid Dee"}},
        {{"--across", "3", "--copies", "2"}, {"Ann Ann Bob", "Bob Cid Cid", "Dee Dee"}},
        {{"--across", "2", "--from", "3"}, {"Cid Dee"}},
        {{"--across", "2", "--from", "4", "--copies", "3"}, {"Dee Dee", "Dee"}},
    };
    for (const auto& c : cases) {
        // The sheet is 1 across, 2 lines per label and 3 characters wide. Each place therefore
        // takes 4 columns, the label and one space, so the two places of --skip 2 show as 8 blanks
        // before Ann.
        const ListOutcome out = runList(fourNames, c.options, {}, {1, 2, 3, 1, 0});
        ASSERT_EQ(out.status, 0) << out.warnings;
        // Each row: the label line, the label's empty second line, the gap.
        Lines rows;
        const Lines printed = printedLines(out.printed);
        for (std::size_t at = 0; at < printed.size(); at += 3) {
            EXPECT_EQ(printed[at + 2], "");
            rows.push_back(printed[at]);
        }
        // On a row of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole row is erased. That is how the skipped first row of the --skip 4 case becomes "".
        for (auto& row : rows) row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(rows, c.lines);
    }
}

TEST(MergeSheet, TheBytesAreThoseOfTheLabelSheets) {
    // Every label's line and one space, blank places of the label's width, the gap line of one
    // space; 2 across at 39 wide fill the 80-column printer line, which the channel ends itself
    // before the line's own CR LF.
    const ListOutcome out = runList("n\nAnn\nBob\nCid\n", {"--across", "2", "--chars", "39", "--lines", "2"});
    // A three-letter name at 39 wide leaves 36 blanks. A blank place is the label's 39 columns
    // plus the space that follows each label, 40 in all.
    const std::string pad36(36, ' '), blank(40, ' ');
    // The first CR LF is the one added at the 80th column, the second is the line's own, so a full
    // line leaves an empty one behind it. The one-space gap line is short and gets a single CR LF.
    const auto full = [](const std::string& line) { return line + "\r\n\r\n"; };
    // Two rows are expected, each of two label lines and a gap. Cid is the third label at 2
    // across, so the last row is filled up with a blank place and still comes to 80 columns.
    EXPECT_EQ(out.printed, full("Ann" + pad36 + " Bob" + pad36 + " ") + full(blank + blank) + " \r\n" +
                               full("Cid" + pad36 + " " + blank) + full(blank + blank) + " \r\n");
    // The list of titles holds one entry, so both rows belong to a single printout.
    EXPECT_EQ(out.titles, Lines{"Stickerwrite mailing list"});
}

TEST(MergeSheet, ASheetWiderThanThePrinterLineIsRefusedBeforeAnythingIsPrinted) {
    // The width needed is the number across times the characters plus one. Two labels of 39 need 2
    // * 40 = 80 columns and just fit, two of 40 need 82. Three of the saved 34 need 105, but
    // --chars 25 brings them to 3 * 26 = 78. The last two cases show that a dry run is held to the
    // same limit: 7 * 11 = 77 passes, 7 * 12 = 84 does not.
    const struct {
        LabelConfig sheet;
        std::vector<std::string> options;
        std::string refusal;  // empty: printed
    } cases[] = {
        {{1, 5, 34, 1, 0}, {"--across", "2", "--chars", "39"}, ""},
        {{1, 5, 34, 1, 0},
         {"--across", "2", "--chars", "40"},
         "2 labels of 40 characters across need 82 columns; the printer has 80"},
        // The saved sheet's own grid, and the options' sizes over it.
        {{3, 5, 34, 1, 0}, {}, "3 labels of 34 characters across need 105 columns; the printer has 80"},
        {{3, 5, 34, 1, 0}, {"--chars", "25"}, ""},
        {{7, 5, 10, 1, 0}, {"--dry-run", "--lines", "2"}, ""},
        {{7, 5, 10, 1, 0},
         {"--dry-run", "--chars", "11"},
         "7 labels of 11 characters across need 84 columns; the printer has 80"},
    };
    for (const auto& c : cases) {
        // An accepted sheet must also put something out, which holds for the dry run too.
        if (c.refusal.empty()) {
            const ListOutcome out = runList(fourNames, c.options, {}, c.sheet);
            EXPECT_EQ(out.status, 0) << out.warnings;
            EXPECT_NE(out.printed, "");
            continue;
        }
        try {
            // The refusal arrives as an exception, so there is no outcome to look at. The next
            // line is reached only if the run went through, and reports that as a failure.
            runList(fourNames, c.options, {}, c.sheet);
            ADD_FAILURE() << "printed: " << c.refusal;
        } catch (const cli::UsageError& refused) {
            EXPECT_EQ(refused.what(), c.refusal);
        }
    }
}

TEST(MergeSheet, APrinterWhoseLinesAreGatheredGetsTheSameBytes) {
    // Rows under the printer line go to a gathering channel whole; those of its full width, and a
    // layout's control codes, must come out as they do line by line.
    std::string csv = "n,m\n";
    // Twenty thousand labels give the gathering channel far more than one row to hold, so the
    // comparison covers the places where gathered output is passed on.
    for (int i = 0; i < 20000; ++i) csv += "N" + std::to_string(i) + ",M\n";
    // The sheets lie on both sides of the printer line's width: 2 * 39 = 78 columns stay under 80,
    // 2 * 40 = 80 fill it. The skip of 3 at 2 across starts the list in the middle of the second
    // row, and the copies make rows that hold one label twice.
    const std::vector<std::vector<std::string>> sheets = {
        {}, {"--across", "2", "--chars", "38", "--skip", "3"}, {"--across", "2", "--chars", "39", "--copies", "2"}};
    // Each of the three sheets runs with no layout of its own and with one that puts an escape and
    // a carriage return inside a line, the bytes most easily changed on the way through.
    for (const auto& options : sheets)
        for (const std::vector<std::string>& layout :
             {std::vector<std::string>{}, std::vector<std::string>{"\x1b{1}\r{2}", "x"}}) {
            const ListOutcome waiting = runList(csv, options, layout);
            // The final argument selects the gathering printer. The sheet has to be written out
            // here only because it stands before that argument.
            const ListOutcome gathered = runList(csv, options, layout, {1, 5, 34, 1, 0}, true);
            ASSERT_EQ(waiting.status, 0) << waiting.warnings;
            // Comparing inside EXPECT_TRUE keeps the two very long outputs out of a failure
            // message. The option count and layout size are enough to tell which pair differed.
            EXPECT_TRUE(waiting.printed == gathered.printed) << options.size() << " options, layout " << layout.size();
        }
}

TEST(MergeSheet, LongListsComeOutInOrderWhereRowsSpanTheBatchesLabelsAreMadeIn) {
    // More labels than several batches hold, seven across so that rows straddle their edges.
    std::string csv = "n\n";
    // This makes 40963 addresses, or 81926 labels with the two copies. None of the batch edges
    // need fall on the end of a row of seven.
    const std::size_t count = 5 * 8192 + 3;
    for (std::size_t i = 0; i < count; ++i) csv += std::to_string(i) + "\n";
    const ListOutcome out =
        runList(csv, {"--across", "7", "--lines", "2", "--chars", "8", "--copies", "2", "--skip", "1"});
    ASSERT_EQ(out.status, 0) << out.warnings;
    const Lines printed = printedLines(out.printed);
    // The places are the 81926 labels plus the skipped one. Adding 6 before dividing by 7 rounds
    // up to whole rows: 81927 places make 11704 rows, each of two label lines and a gap.
    ASSERT_EQ(printed.size(), (2 * count + 1 + 6) / 7 * 3);
    for (std::size_t row = 0; row * 3 < printed.size(); ++row) {
        std::string expected;
        for (std::size_t k = 0; k < 7; ++k) {
            const std::size_t place = row * 7 + k;
            // Place 0 is the skipped one, so label numbers start at place 1 and halving gives both
            // copies the same number: places 1 and 2 show 0, places 3 and 4 show 1. The test place
            // >= 1 must come first, since place - 1 on an unsigned 0 would wrap. Places past the
            // last copy are blank and fill the final row.
            std::string label = place >= 1 && place - 1 < 2 * count ? std::to_string((place - 1) / 2) : "";
            // Nine columns are the 8 of --chars and the space after each label. The longest
            // number, 40962, has five digits, so the padding length cannot go below zero.
            expected += label + std::string(9 - label.size(), ' ');
        }
        // The line it is compared with carries no trailing blanks, so those of the expected row go
        // as well.
        expected.erase(expected.find_last_not_of(' ') + 1);
        // An assertion stops at the first wrong row. One lost or doubled label would shift each
        // row after it and otherwise report thousands of failures.
        ASSERT_EQ(printed[row * 3], expected) << "row " << row;
    }
}

TEST(MergeSheet, AnEmptyListOrAFromPastItsEndPrintsNothingAndSaysSo) {
    // An empty file, a header alone and rows whose cells are all empty give the same message, with
    // or without --no-header, and a sort column does not change it.
    const std::string none = "stickerwrite: list.csv holds no addresses\n";
    // In the last case the list has five rows, but the second Ann falls to --unique and the
    // message counts 4. So --from is measured against the list after repeats are removed.
    const struct {
        std::string csv;
        std::vector<std::string> options;
        std::string said;
    } cases[] = {
        {"", {}, none},
        {"name\n", {}, none},
        {"\n\n,,\n", {"--no-header"}, none},
        {"name,zip\n", {"--sort", "zip"}, none},
        {fourNames, {"--from", "5"}, "stickerwrite: --from 5 is past the last address (4)\n"},
        {fourNames + "Ann\n", {"--unique", "--from", "5"}, "stickerwrite: --from 5 is past the last address (4)\n"},
    };
    for (const auto& c : cases) {
        const ListOutcome out = runList(c.csv, c.options);
        // Having nothing to print is no failure: the status stays 0 and the reason goes to the
        // warnings.
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(out.printed, "") << c.csv;
        EXPECT_EQ(out.warnings, c.said) << c.csv;
        EXPECT_TRUE(out.titles.empty()) << "a printout was started for " << c.csv;
    }
}

TEST(MergeOrder, SortFollowsTheLanguageAndCaseOnlyBreaksTies) {
    // The root collation (the tests' locale is C): punctuation counts and comes before letters,
    // lower case before upper where nothing else differs, equal keys in the file's order.
    const std::string csv = "name,zip\nbob,3\nAlice,1\n_x,9\nBob,2\nalice,0\nZed,\nbob,4\n";
    // The column is found although the option is typed in capitals with blanks around it. In the
    // file Bob,2 stands between bob,3 and bob,4. It comes after both, because case decides only
    // between otherwise equal names, and the two equal keys keep their order.
    ListOutcome out = runList(csv, {"--sort", " NAME ", "--lines", "2"});
    EXPECT_EQ(labelsOf(out.printed, 2),
              (std::vector<Lines>{
                  {"_x", "9"}, {"alice", "0"}, {"Alice", "1"}, {"bob", "3"}, {"bob", "4"}, {"Bob", "2"}, {"Zed"}}));
    // A number picks the column by position, counted from 1, so this sorts by zip. The empty zip
    // of Zed sorts before the others.
    out = runList(csv, {"--sort", "2", "--lines", "2"});
    EXPECT_EQ(labelsOf(out.printed, 2),
              (std::vector<Lines>{
                  {"Zed"}, {"alice", "0"}, {"Alice", "1"}, {"Bob", "2"}, {"bob", "3"}, {"bob", "4"}, {"_x", "9"}}));
    // Letters with accents beside their base letters, not after Z.
    out = runList("n\n\xC3\x96"
                  "berg\nZorn\nOberg\n\xC3\x84rger\nAnna\n",
                  {"--sort", "n", "--chars", "8"});
    EXPECT_EQ(out.warnings, "");
    // In the file the name with the accented O comes before Oberg, so Oberg standing first here is
    // the work of the collation and not of the file's order. The two-byte letters reach the
    // printer as single bytes, \xC3\x84 as \x8E and \xC3\x96 as \x99, and the empty warnings show
    // that none was lost.
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Anna"},
                                                            {"\x8E"
                                                             "rger"},
                                                            {"Oberg"},
                                                            {"\x99"
                                                             "berg"},
                                                            {"Zorn"}}));
    // A name typed with letters outside ASCII finds its column as a placeholder does.
    out = runList("Name,Stra\xC3\x9F"
                  "e\nBob,Zeta\nAnn,Alpha\n",
                  {"--sort",
                   "STRA\xC3\x9F"
                   "E",
                   "--lines", "2"});
    // The header and the typed name differ only in the case of ASCII letters. The letter \xC3\x9F
    // is the same two bytes in both and must pass the comparison unchanged.
    EXPECT_EQ(out.status, 0) << out.warnings;
    EXPECT_EQ(labelsOf(out.printed, 2), (std::vector<Lines>{{"Ann", "Alpha"}, {"Bob", "Zeta"}}));
}

TEST(MergeOrder, UniqueComparesFinishedLabelsAfterTheSortAndBeforeFrom) {
    // The phone column is not on the label: the two Anns' labels are the same.
    const std::string csv = "name,city,phone\nBob,Rome,1\nAnn,Oslo,2\nAnn,Oslo,3\nann,Oslo,4\nAnn,Bonn,5\n";
    const Lines layout{"{name}", "{city}"};
    ListOutcome out = runList(csv, {"--unique"}, layout);
    // Only the second "Ann, Oslo" goes. The lower-case ann stays because finished labels are
    // compared with their case, and "Ann, Bonn" differs in its second line.
    EXPECT_EQ(labelsOf(out.printed, 5),
              (std::vector<Lines>{{"Bob", "Rome"}, {"Ann", "Oslo"}, {"ann", "Oslo"}, {"Ann", "Bonn"}}));
    // Sorting puts the lower-case ann first, so that is the label --from 2 leaves out. Counted in
    // the file's order it would have dropped Bob instead.
    out = runList(csv, {"--sort", "name", "--unique", "--from", "2"}, layout);
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Ann", "Oslo"}, {"Ann", "Bonn"}, {"Bob", "Rome"}}));
    // Labels cut to the same text are the same label.
    out = runList("n\nAnn Smith\nAnn Smythe\n", {"--unique", "--chars", "8", "--overflow", "cut"});
    // Cut at 8, the names still differ in their seventh letter, i against y, so both stay. Cut at
    // 9 in the next run, Smithe and Smithy both become "Ann Smith" and only the first is kept.
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Ann Smit"}, {"Ann Smyt"}}));
    out = runList("n\nAnn Smithe\nAnn Smithy\n", {"--unique", "--chars", "9", "--overflow", "cut"});
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Ann Smith"}}));
}

TEST(MergeOrder, UniqueOnALongListKeepsTheFirstOfEachLabelInOrder) {
    // Long enough to be made in stretches on several threads: repeats within a stretch, across
    // stretches and far apart, among labels that come once.
    std::string csv = "n\n";
    std::vector<Lines> expected;
    // The values index this vector, so it must be larger than the largest of them: i itself
    // reaches 99995, and the other kind stays under 1000.
    std::vector<bool> seen(100000);
    for (int i = 0; i < 100000; ++i) {
        // Each fifth row carries its own number, and from 1000 up such a value comes once. The
        // other rows fall in 0 to 999 and repeat: i = 1 gives 7919 % 1000 = 919, and so does i =
        // 1001. The largest product, 99999 * 7919, still fits an int.
        const int value = i % 5 == 0 ? i : i * 7919 % 1000;
        csv += std::to_string(value) + "\n";
        // The expected list takes a value when it is first met, which makes it the plain
        // sequential answer that the run must match in content and order.
        if (!seen[value]) expected.push_back({std::to_string(value)});
        seen[value] = true;
    }
    const ListOutcome out = runList(csv, {"--unique"});
    ASSERT_EQ(out.status, 0) << out.warnings;
    EXPECT_EQ(labelsOf(out.printed, 5), expected);
}

TEST(MergeOptions, BadOptionsAndValuesAreUsageMistakes) {
    // Most cases carry the file "f", so that the option alone is at fault. The others have no
    // file, two files, or an option at the end with no value after it. The numeric cases sit just
    // outside the ranges or are not plain whole numbers, as "1e3".
    const std::vector<std::vector<std::string>> cases = {
        {"--across", "0", "f"},
        {"--across", "16", "f"},
        {"--lines", "x", "f"},
        {"--chars", "51", "f"},
        {"--chars", "-8", "f"},
        {"--delimiter", "|", "f"},
        {"--overflow", "maybe", "f"},
        {"--bogus", "f"},
        {"-x", "f"},
        {},
        {"a", "b"},
        {"--from", "0", "f"},
        {"--copies", "0", "f"},
        {"--skip", "1e3", "f"},
        {"f", "--label"},
        {"--label", "", "f"},
        {"--sort", "", "f"},
    };
    for (auto words : cases) {
        // The parser expects the command's own name as its first word, as a program finds its name
        // in argv[0].
        words.insert(words.begin(), "merge");
        std::vector<char*> argv;
        // The pointers lead into the strings of words, so they are gathered only after the insert,
        // which may move those strings.
        for (auto& word : words) argv.push_back(word.data());
        EXPECT_THROW(commands::parseMergeOptions(static_cast<int>(argv.size()), argv.data()), cli::UsageError)
            << testing::PrintToString(words);
    }
    // After "--" the lone "-" counts as a file. Together with list.csv that makes two files, which
    // is the mistake here; without list.csv the same words are accepted below.
    std::vector<std::string> words{"merge", "list.csv", "--delimiter", "tab", "--across=3", "--dry", "--", "-"};
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    EXPECT_THROW(commands::parseMergeOptions(static_cast<int>(argv.size()), argv.data()), cli::UsageError);
    words = {"merge", "--delimiter", "tab", "--across=3", "--dry", "--", "-"};
    // Assigning a new list to words leaves the earlier pointers stale, so argv is emptied and
    // built again before the second call.
    argv.clear();
    for (auto& word : words) argv.push_back(word.data());
    const commands::MergeOptions options = commands::parseMergeOptions(static_cast<int>(argv.size()), argv.data());
    // The accepted line covers four ways of writing options: "-" taken as the file name, the word
    // tab turned into the character, a value joined with "=", and --dry as a short form of
    // --dry-run.
    EXPECT_EQ(options.file, "-");
    EXPECT_EQ(options.delimiter, '\t');
    EXPECT_EQ(options.across, 3);
    EXPECT_TRUE(options.dryRun);
}

TEST(MergeOptions, AMistakeNamesTheOptionAsTyped) {
    // A shortened option is reported under its full name: --delim gives '--delimiter'. A value
    // joined with "=" is left out of the message, so --dry-run=1 is named as '--dry-run'.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--across"}, "option '--across' needs a value"},
        {{"f", "--label"}, "option '--label' needs a value"},
        {{"--delim"}, "option '--delimiter' needs a value"},
        {{"--dry-run=1", "f"}, "option '--dry-run' takes no value"},
        {{"--help=x"}, "option '--help' takes no value"},
        {{"--bogus", "f"}, "unknown option '--bogus'"},
        {{"-x", "f"}, "unknown option '-x'"},
    };
    // The pair is taken by copy, since the command name is inserted into words and the cases are
    // const.
    for (auto [words, message] : cases) {
        words.insert(words.begin(), "merge");
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        try {
            commands::parseMergeOptions(static_cast<int>(argv.size()), argv.data());
            ADD_FAILURE() << testing::PrintToString(words) << " was taken";
        } catch (const cli::UsageError& mistake) {
            EXPECT_EQ(mistake.what(), message) << testing::PrintToString(words);
        }
    }
}

}  // namespace
}  // namespace sw::test
