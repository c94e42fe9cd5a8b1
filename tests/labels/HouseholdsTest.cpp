// The name line of a household's label: its members' names joined.
#include <gtest/gtest.h>

#include "labels/Households.h"
#include "postal/PersonName.h"

namespace sw::test {
namespace {

// The names as written, taken apart as --sort @name takes them.
std::string joined(std::vector<std::string> written) {
    std::vector<std::string> families(written.size()), givens(written.size());
    std::vector<labels::MemberName> members;
    for (std::size_t i = 0; i < written.size(); ++i) {
        postal::splitName(written[i], families[i], givens[i]);
        members.push_back({written[i], families[i], givens[i]});
    }
    return labels::joinedNames(members);
}

TEST(Households, TheMembersNamesJoined) {
    const struct {
        std::vector<std::string> names;
        const char* line;
    } cases[] = {
        {{"Ann Doe", "Bob Doe"}, "Ann & Bob Doe"},
        {{"Ann Doe", "Bob Doe", "Cid Doe"}, "Ann, Bob & Cid Doe"},
        {{"Ann Doe", "Bob Roe"}, "Ann Doe & Bob Roe"},
        {{"Ann Doe", "Bob Roe", "Cid Doe"}, "Ann Doe, Bob Roe & Cid Doe"},
        // As --sort @name takes them: titles and suffixes are neither name, particles go with the
        // family name; the family's spelling is the first member's.
        {{"Dr. Ann Doe", "Bob Doe Jr."}, "Ann & Bob Doe"},
        {{"Jan van Dijk", "Eva VAN DIJK"}, "Jan & Eva van Dijk"},
        {{"Ann Lee Doe", "Bob Doe"}, "Ann Lee & Bob Doe"},
        {{"Doe, Ann", "Bob Doe"}, "Ann & Bob Doe"},
        // A name of one word has no given name to join: the names as written.
        {{"Doe", "Ann Doe"}, "Doe & Ann Doe"},
        // A blank name is left out, and so is the same person twice.
        {{"", "Bob Doe"}, "Bob Doe"},
        {{"Ann Doe", " ", "Bob Doe"}, "Ann & Bob Doe"},
        {{"Ann Doe", "ann doe"}, "Ann Doe"},
        {{"Ann Doe", "Bob Doe", "Ann Doe"}, "Ann & Bob Doe"},
        {{"", ""}, ""},
    };
    for (const auto& c : cases) {
        std::string names;
        for (const std::string& name : c.names) names += "[" + name + "]";
        EXPECT_EQ(joined(c.names), c.line) << names;
    }
}

TEST(Households, NamesWrittenFamilyFirstKeepThatOrder) {
    // An export's own columns give the family and given names.
    const struct {
        std::vector<labels::MemberName> members;
        const char* line;
    } cases[] = {
        {{{"山田 太郎", "山田", "太郎"}, {"山田 花子", "山田", "花子"}}, "山田 太郎 & 花子"},
        {{{"山田太郎", "山田", "太郎"}, {"山田花子", "山田", "花子"}}, "山田太郎 & 花子"},
        {{{"Nagy Anna", "Nagy", "Anna"}, {"Nagy Béla", "Nagy", "Béla"}, {"Nagy Csaba", "Nagy", "Csaba"}},
         "Nagy Anna, Béla & Csaba"},
        // One member written the other way round: the given names first, as elsewhere.
        {{{"山田 太郎", "山田", "太郎"}, {"花子 山田", "山田", "花子"}}, "太郎 & 花子 山田"},
        {{{"Doe, Ann", "Doe", "Ann"}, {"Doe, Bob", "Doe", "Bob"}}, "Ann & Bob Doe"},
    };
    for (const auto& c : cases) EXPECT_EQ(labels::joinedNames(c.members), c.line) << c.members[0].full;
}

}  // namespace
}  // namespace sw::test
