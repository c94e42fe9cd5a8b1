// merge --households: one label for the addresses of one postal address, in the order the list
// prints, its name line the members' names joined and checked against the label as any line.
#include <gtest/gtest.h>

#include "doubles/InProcessMerge.h"

namespace sw::test {
namespace {

using Lines = std::vector<std::string>;

// Seven columns, so a row without an organization has an empty third field. First and last names
// are apart, which the joined names and the sort below both draw on.
const std::string header = "First Name,Last Name,Organization,Street,City,State,Zip\n";

// Streets are compared by meaning, not by letters: case, full stops and commas do not count, and
// Avenue equals Ave., Street ST., Apt Apartment. That joins rows 1 and 5 and rows 2 and 4. Row 6
// has the same street as Bob's but ZIP Code 97302, so it stays apart.
TEST(MergeHouseholds, OneLabelInTheFirstMembersPlaceWithTheRestOfItsLabel) {
    const std::string csv = header + "Zed,Roe,,1 Oak Avenue Apt 4,Salem,OR,97301\n"
                                     "Bob,Doe,Acme,12 Main Street,Salem,OR,97301\n"
                                     "Eve,Poe,,5 Elm Rd,Salem,OR,97301\n"
                                     "Ann,Doe,Zenith,12 MAIN ST.,salem,or,97301\n"
                                     "Cid,Roe,,\"1 Oak Ave., Apartment 4\",Salem,OR,97301\n"
                                     "Ann,Doe,,12 Main St,Salem,OR,97302\n";
    ListOutcome out = runList(csv, {"--households"});
    ASSERT_EQ(out.status, 0) << out.warnings;
    EXPECT_EQ(out.warnings, "");
    // Everything but the name line comes from the household's first row: Bob's gives Acme and "12
    // Main Street", and Ann's Zenith is not printed.
    EXPECT_EQ(labelsOf(out.printed, 5),
              (std::vector<Lines>{{"Zed & Cid Roe", "1 Oak Avenue Apt 4", "Salem, OR 97301"},
                                  {"Bob & Ann Doe", "Acme", "12 Main Street", "Salem, OR 97301"},
                                  {"Eve Poe", "5 Elm Rd", "Salem, OR 97301"},
                                  {"Ann Doe", "12 Main St", "Salem, OR 97302"}}));
    // Sorted first: the members in that order, the household where its first one is, and the
    // rest of the label that one's.
    out = runList(csv, {"--households", "--sort", "@name"});
    ASSERT_EQ(out.status, 0) << out.warnings;
    // The sort goes by family name first, since Eve Poe comes before Cid Roe. Ann now leads her
    // household, so its label has her Zenith and her spelling of the street.
    EXPECT_EQ(labelsOf(out.printed, 5),
              (std::vector<Lines>{{"Ann & Bob Doe", "Zenith", "12 MAIN ST.", "salem, or 97301"},
                                  {"Ann Doe", "12 Main St", "Salem, OR 97302"},
                                  {"Eve Poe", "5 Elm Rd", "Salem, OR 97301"},
                                  {"Cid & Zed Roe", "1 Oak Ave., Apartment 4", "Salem, OR 97301"}}));
}

// A card with a name and no address shares no address with anyone: people without one are not a
// household, nor is a country alone (every address has the home country).
TEST(MergeHouseholds, AnAddressWithNothingToCompareIsAHouseholdOfItsOwn) {
    // Eve and Fay have the same country, written two ways, and nothing else. They must stay two
    // labels, as must the three people with no address fields filled in.
    const std::string csv = "Name,Street,City,Zip,Country\nAnn Doe,,,,\nBob Roe,,,,\nCid Poe,1 Elm St,Salem,97301,\n"
                            "Dan Fox,,,,\nEve Lee,,,,USA\nFay Lee,,,,United States\n";
    const ListOutcome out = runList(csv, {"--households"});
    ASSERT_EQ(out.status, 0) << out.warnings;
    EXPECT_EQ(
        labelsOf(out.printed, 5),
        (std::vector<Lines>{
            {"Ann Doe"}, {"Bob Roe"}, {"Cid Poe", "1 Elm St", "Salem 97301"}, {"Dan Fox"}, {"Eve Lee"}, {"Fay Lee"}}));
}

// The order of the steps is what these runs hold fast: --unique drops repeated addresses, then the
// households are gathered, and --from and --copies count the households that result.
TEST(MergeHouseholds, AfterUniqueAndCountedByFromAndCopies) {
    // Four rows make three households, as rows 1 and 3 share 1 Elm St.
    const std::string csv = header + "Ann,Doe,,1 Elm St,Salem,OR,97301\n"
                                     "Bob,Roe,,2 Elm St,Salem,OR,97301\n"
                                     "Bob,Doe,,1 Elm Street,Salem,OR,97301\n"
                                     "Cid,Poe,,3 Elm St,Salem,OR,97301\n";
    // Only the name line is printed, so a label shows who was joined and nothing else.
    const std::vector<std::string> layout{"{@name}"};
    const struct {
        std::vector<std::string> options;
        std::vector<Lines> labels;
    } cases[] = {
        {{"--households"}, {{"Ann & Bob Doe"}, {"Bob Roe"}, {"Cid Poe"}}},
        {{"--households", "--from", "2"}, {{"Bob Roe"}, {"Cid Poe"}}},
        {{"--households", "--copies", "2", "--from", "3"}, {{"Cid Poe"}, {"Cid Poe"}}},
        {{"--households", "--unique", "--from", "2"}, {{"Bob Roe"}, {"Cid Poe"}}},
    };
    // --from 3 gives Cid Poe, the third household; the third row would be Bob Doe.
    for (const auto& c : cases) {
        const ListOutcome out = runList(csv, c.options, layout);
        ASSERT_EQ(out.status, 0) << out.warnings;
        EXPECT_EQ(labelsOf(out.printed, 5), c.labels) << c.options.size();
    }
    // Four is a row of the list but past its three households, so nothing prints. That is told in
    // a warning and the status stays 0.
    ListOutcome out = runList(csv, {"--households", "--from", "4"}, layout);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.printed, "");
    EXPECT_EQ(out.warnings, "stickerwrite: --from 4 is past the last household (3)\n");
    // --unique first: the labels it compares are the addresses' own, and the household it leaves
    // has one Ann.
    const std::string twice = header + "Ann,Doe,,1 Elm St,Salem,OR,97301\nAnn,Doe,,1 Elm St,Salem,OR,97301\n"
                                       "Bartholomew,Doe,,1 Elm St,Salem,OR,97301\n";
    // The label is the same either way, because a name that repeats within a household is written
    // once. Only the number of members in the warning differs: 3 with both rows for Ann, 2 once
    // --unique has dropped one.
    for (const bool unique : {false, true}) {
        std::vector<std::string> options{"--households", "--chars", "16", "--overflow", "cut"};
        if (unique) options.push_back("--unique");
        out = runList(twice, options, layout);
        EXPECT_EQ(out.status, 0);
        // "Ann & Bartholomew Doe" is 3 + 3 + 11 + 4 = 21 characters, and the first 16 end within
        // Bartholomew.
        EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Ann & Bartholome"}}));
        EXPECT_EQ(out.warnings, std::string("list.csv:2: address 1 (a household of ") + (unique ? "2" : "3") +
                                    "): line 1 is 21 characters, the label holds 16; cut to fit\n");
    }
    // A household's copies are its first member's.
    out = runList("Name,Street,Copies\nAnn Doe,1 Elm St,2\nBob Doe,1 Elm St,0\nCid Poe,2 Elm St,0\n",
                  {"--households", "--copies-from", "copies"}, layout);
    EXPECT_EQ(out.status, 0) << out.warnings;
    // Ann's 2 gives the household two labels, and Bob's 0 takes none away. Cid's 0 is the first
    // member's own, so that household prints nothing.
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Ann & Bob Doe"}, {"Ann & Bob Doe"}}));
}

TEST(MergeHouseholds, AJoinedLineThatDoesNotFitGoesByOverflow) {
    const std::string csv = header + "Annabel,Doe,,1 Elm St,Salem,OR,97301\n"
                                     "Bob,Roe,,9 Elm St,Salem,OR,97301\n"
                                     "Bartholomew,Doe,,1 Elm St,Salem,OR,97301\n";
    ListOutcome out = runList(csv, {"--households", "--chars", "20"});
    // Without --overflow one household that does not fit stops the whole run: Bob Roe's label
    // would fit, yet nothing is printed and the status is 1.
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.printed, "");
    EXPECT_EQ(out.warnings, "list.csv:2: address 1 (a household of 2): line 1 is 25 characters, the label holds 20\n"
                            "stickerwrite: nothing printed: the households above do not fit the label "
                            "(--overflow cut or skip prints the list)\n");
    out = runList(csv, {"--households", "--chars", "20", "--overflow", "cut"});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Annabel & Bartholome", "1 Elm St", "Salem, OR 97301"},
                                                            {"Bob Roe", "9 Elm St", "Salem, OR 97301"}}));
    EXPECT_EQ(out.warnings,
              "list.csv:2: address 1 (a household of 2): line 1 is 25 characters, the label holds 20; cut to fit\n");
    // Skip leaves out the household as a whole. It does not fall back to separate labels for its
    // members.
    out = runList(csv, {"--households", "--chars", "20", "--overflow", "skip"});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"Bob Roe", "9 Elm St", "Salem, OR 97301"}}));
    EXPECT_EQ(out.warnings,
              "list.csv:2: address 1 (a household of 2): line 1 is 25 characters, the label holds 20; left out\n");
}

// Where the first member's own label was cut already, its household's is cut without another word.
TEST(MergeHouseholds, WhatTheFirstMembersLabelToldIsNotToldAgain) {
    // Ann's street line is 21 characters and is cut to 20, while Bob's, with "St.", is 18 and
    // fits. The joined names take 13, so the household brings no new line that is too long.
    const std::string csv = header + "Ann,Doe,,1234567890 Elm Street,Salem,OR,97301\n"
                                     "Bob,Doe,,1234567890 Elm St.,Salem,OR,97301\n";
    const ListOutcome out = runList(csv, {"--households", "--chars", "20", "--overflow", "cut"});
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(labelsOf(out.printed, 5),
              (std::vector<Lines>{{"Ann & Bob Doe", "1234567890 Elm Stree", "Salem, OR 97301"}}));
    // The one warning is about address 1 by itself and says nothing of a household, since it was
    // told when Ann's own label was made.
    EXPECT_EQ(out.warnings, "list.csv:2: address 1: line 2 is 21 characters, the label holds 20; cut to fit\n");
}

TEST(MergeHouseholds, TheNamesGoWhereTheLayoutPutsTheName) {
    // Two people at one address with different family names: both names are written in full, where
    // a shared one would be written once at the end.
    const std::string csv = header + "Ann,Doe,,1 Elm St,Salem,OR,97301\nBob,Roe,,1 Elm St,Salem,OR,97301\n";
    // The family name, a placeholder of its own, stays the first member's.
    ListOutcome out = runList(csv, {"--households"}, {"To {@name}", "({@family-name}, {First Name})"});
    ASSERT_EQ(out.status, 0) << out.warnings;
    // Only {@name} takes the joined names, with the text around it kept. {First Name} is a plain
    // column and stays Ann's, like the family name.
    EXPECT_EQ(labelsOf(out.printed, 5), (std::vector<Lines>{{"To Ann Doe & Bob Roe", "(Doe, Ann)"}}));
    // Each of these is refused as a usage error, because the option would have nothing to compare
    // or nowhere to put the names: no address columns, a layout without a name, and a file without
    // a name column that has no layout either.
    const struct {
        std::string csv;
        std::vector<std::string> layout;
        const char* mistake;
    } mistakes[] = {
        {"a,b\n1,2\n",
         {},
         "--households compares postal addresses: list.csv has no street, town or postal code column"},
        {csv,
         {"{First Name} {Last Name}", "{Street}"},
         "--households puts the names on {@name} or {@address}: the layout has neither"},
        // No name column: without a label, the file prints a column a line.
        {"Company,Street,City\nAcme,1 Elm St,Salem\n",
         {},
         "--households puts the names on {@name} or {@address}: list.csv is no address book's export, and "
         "prints a column a line (a --label with {@address} prints its addresses)"},
    };
    for (const auto& m : mistakes) try {
            runList(m.csv, {"--households"}, m.layout);
            // Reached only when the run took the options, which would otherwise pass unseen.
            ADD_FAILURE() << m.mistake;
        } catch (const cli::UsageError& mistake) {
            EXPECT_STREQ(mistake.what(), m.mistake);
        }
}

TEST(MergeHouseholds, ALongListGathersInOrderAcrossTheStretchesOfTheCores) {
    // 40,000 households of two, their second members 20,000 rows after the first: a household's
    // members fall in different stretches.
    std::string csv = "Name,Street,City\n";
    // All the A rows are written before the first B row, so A7 is the 8th address and B7 the
    // 40,008th. The streets differ in case and in "Street" against "st.", so each pair has to be
    // matched by the comparison and not by equal text.
    for (int part = 0; part < 2; ++part)
        for (int i = 0; i < 40000; ++i)
            csv += (part == 0 ? "A" : "B") + std::to_string(i) + " Doe," + std::to_string(i) +
                   (part == 0 ? " Main Street" : " main st.") + ",Salem\n";
    const ListOutcome out = runList(csv, {"--households", "--lines", "2"}, {"{@name}"});
    // The warnings are cut to 200 characters because a list this long could fill the test's output
    // with them.
    ASSERT_EQ(out.status, 0) << out.warnings.substr(0, 200);
    // The 2 must be the same as the --lines given above, as the output is cut into labels by it.
    const std::vector<Lines> labels = labelsOf(out.printed, 2);
    ASSERT_EQ(labels.size(), 40000u);
    // The first, the last and the two labels at the middle stand for the rest: households keep the
    // order of their first members, so label i must join Ai and Bi.
    for (const int i : {0, 19999, 20000, 39999})
        EXPECT_EQ(labels[static_cast<std::size_t>(i)],
                  Lines{"A" + std::to_string(i) + " & B" + std::to_string(i) + " Doe"});
}

}  // namespace
}  // namespace sw::test
