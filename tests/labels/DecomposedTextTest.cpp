// Names written decomposed (a letter, then its combining accents, as macOS writes them) print,
// fit and match as the same names written precomposed, on continuous stock and on pages.
#include <gtest/gtest.h>

#include "doubles/InProcessMerge.h"

namespace sw::test {
namespace {

using Lines = std::vector<std::string>;

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(DecomposedText, ContinuousStockPrintsTheSetsAccentedLetters) {
    const ListOutcome decomposed = runList("name\nJose\u0301 Mun\u0303oz\n");
    const ListOutcome precomposed = runList("name\nJos\u00E9 Mu\u00F1oz\n");
    ASSERT_EQ(decomposed.status, 0) << decomposed.warnings;
    EXPECT_EQ(decomposed.warnings, "");
    EXPECT_EQ(decomposed.printed, precomposed.printed);
    EXPECT_EQ(decomposed.printed.substr(0, 37), "Jos\x82 Mu\xA4oz" + std::string(25, ' ') + "\r\n");

    // Counted in the printer's characters: 30 accented letters fill 30, not 60.
    const ListOutcome full = runList("name\n" + repeated("e\u0301", 30) + "\n", {"--chars", "30"});
    EXPECT_EQ(full.status, 0) << full.warnings;
    EXPECT_EQ(labelsOf(full.printed, 5), (std::vector<Lines>{{std::string(30, '\x82')}}));
    const ListOutcome over = runList("name\n" + repeated("e\u0301", 31) + "\n", {"--chars", "30"});
    EXPECT_EQ(over.status, 1);
    EXPECT_NE(over.warnings.find("address 1: line 1 is 31 characters, the label holds 30"), std::string::npos)
        << over.warnings;

    // An accent no letter of the set has goes, its base standing for both, as a plain letter.
    const ListOutcome plain = runList("name\nq\u0303 Nguye\u0302\u0303n\n");
    EXPECT_EQ(labelsOf(plain.printed, 5), (std::vector<Lines>{{"q Nguyen"}}));
    EXPECT_EQ(plain.warnings, "list.csv:2: address 1: characters the printer lacks are printed as plain letters\n");
}

TEST(DecomposedText, AHeaderWrittenDecomposedNamesItsColumn) {
    const ListOutcome out = runList("Pre\u0301nom,Ville\nAme\u0301lie,Orle\u0301ans\n", {}, {"{pr\x82nom}, {VILLE}"});
    ASSERT_EQ(out.status, 0) << out.warnings;
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Am\x82lie, Orl\x82"
                                                             "ans"}}));
}

TEST(DecomposedText, APageLineCountsALetterAndItsMarksAsOne) {
    const addressfiles::CsvTable table = addressfiles::readCsv("name\nJose\u0301\nJose\u0301\u0327x\n", 0, "list.csv");
    labels::LabelMaker maker(1, table);
    maker.makeForPages();
    labels::MadeLabel label;
    maker.make(table.rows[1], label);
    EXPECT_EQ(label.line(0), "Jos\u00E9");
    EXPECT_TRUE(labels::fitProblems(label, 4, 5).empty());
    maker.make(table.rows[2], label);
    const std::vector<labels::FitProblem> problems = labels::fitProblems(label, 4, 5);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].length, 5u);
    labels::cutToFit(label, 4, 5);
    EXPECT_EQ(label.line(0), "Jos\u0229\u0301");  // the cut keeps the letter's every mark
}

}  // namespace
}  // namespace sw::test
