// What makes two postal addresses one household's: the text as it is compared, the Postal
// Service's standard words, and the key of a whole address.
#include <gtest/gtest.h>

#include "addressfiles/Csv.h"
#include "postal/AddressKey.h"
#include "postal/UspsWords.h"

namespace sw::test {
namespace {

std::string comparable(std::string_view text) {
    std::string key = "x";  // appended to what is there
    postal::appendComparable(text, key);
    return key.substr(1);
}

TEST(AddressKey, TextComparedWithoutCasePunctuationOrExtraBlanks) {
    const struct {
        const char* text;
        const char* comparable;
    } cases[] = {
        {"12 Main St.", "12 main st"},
        {"  Flat 4,\tRosewood   Court \n", "flat 4 rosewood court"},
        {"St.Paul", "stpaul"},
        {"O'Brien-Smith Rd", "obriensmith rd"},
        {"#4 (rear)", "4 rear"},
        {"$5 + tax", "$5 + tax"},  // symbols are no punctuation
        // Full case folding: the sharp s and its capital are "ss", the final sigma a sigma.
        {"Straße", "strasse"},
        {"STRASSE", "strasse"},
        {"GROẞE GASSE", "grosse gasse"},
        {"ΟΔΟΣ", "οδοσ"},
        {"οδος", "οδοσ"},
        // Decomposed letters compose: the same street typed on another machine.
        {"Cafe\u0301 Ro\u0308ntgen", "caf\u00E9 r\u00F6ntgen"},
        // Unicode's punctuation, blanks and invisible marks.
        {"\u00ABRue\u00A0du\u2003Bac\u00BB \u2014 5", "rue du bac 5"},
        {"Stra\u00ADße", "strasse"},
        {"", ""},
        {" .,; ", ""},
        // Bytes that are not UTF-8 stay, the ASCII letters beside them folded.
        {"M\xFCller ST", "m\xFCller st"},
    };
    for (const auto& c : cases) EXPECT_EQ(comparable(c.text), c.comparable) << c.text;
}

TEST(AddressKey, ThePostalServicesStandardWords) {
    const struct {
        const char* word;
        const char* standard;
    } cases[] = {
        {"avenue", "ave"},    {"av", "ave"},         {"ave", "ave"},      {"street", "st"},
        {"str", "st"},        {"boulevard", "blvd"}, {"parkway", "pkwy"}, {"expressway", "expy"},
        {"crossing", "xing"}, {"apartment", "apt"},  {"suite", "ste"},    {"building", "bldg"},
        {"floor", "fl"},      {"room", "rm"},        {"key", "ky"},  // a suffix before a unit word
        {"unit", "unit"},     {"main", "main"},      {"4b", "4b"},        {"stravenues", "stravenues"},
    };
    for (const auto& c : cases) EXPECT_EQ(postal::uspsStandardWord(c.word), c.standard) << c.word;
}

// The keys of the addresses of rows 2 and 3 of a CSV text, home in the US.
std::pair<std::string, std::string> keysOf(const std::string& csv) {
    const addressfiles::CsvTable table = addressfiles::readCsv(csv, 0, "list.csv");
    const postal::PostalColumns columns = postal::recogniseColumns(table, table.rows[0]);
    std::string keys[2];
    for (std::size_t r = 1; r <= 2; ++r) {
        postal::PostalAddress address;
        postal::makeAddress(columns, table, table.rows[r], "US", address);
        postal::appendAddressKey(address, keys[r - 1]);
    }
    return {keys[0], keys[1]};
}

TEST(AddressKey, OneAddressHoweverWrittenAndNeverAnother) {
    const std::string header = "Name,Company,Street,Street 2,PO Box,City,State,Zip,Country\n";
    const struct {
        const char* first;
        const char* second;
        bool same;
    } cases[] = {
        // Names and organisations do not count; case, punctuation and blanks do not either.
        {"Ann Doe,Acme,12 Main Street,,,Springfield,IL,62701,", "Bob Roe,Zenith,12  MAIN ST.,,,springfield,il,62701,",
         true},
        {"A,,1 Oak Avenue,Suite 200,,Salem,OR,97301,", "B,,1 Oak Ave,Ste 200,,Salem,OR,97301,", true},
        // Two street lines or one, and the box among them.
        {"A,,1 Oak Ave,Apt 4,,Salem,OR,97301,", "B,,\"1 Oak Ave, Apartment 4\",,,Salem,OR,97301,", true},
        {"A,,,,PO Box 7,Salem,OR,97301,", "B,,PO Box 7,,,Salem,OR,97301,", true},
        // The country as resolved: the home country's name or code is the home country.
        {"A,,1 Oak Ave,,,Salem,OR,97301,", "B,,1 Oak Ave,,,Salem,OR,97301,United States", true},
        {"A,,Hauptstra\u00DFe 5,,,Berlin,,10115,DE", "B,,HAUPTSTRASSE 5,,,Berlin,,10115,Deutschland", true},
        {"A,,Hauptstr. 5,,,Berlin,,10115,Germany", "B,,Hauptstrasse 5,,,Berlin,,10115,Germany", false},
        // The standard words are the US's alone.
        {"A,,1 High Street,,,Leeds,,LS1 1AA,UK", "B,,1 High St,,,Leeds,,LS1 1AA,UK", false},
        // Every part counts, each apart from the next.
        {"A,,1 Oak Ave,,,Salem,OR,97301,", "B,,1 Oak Ave,Apt 4,,Salem,OR,97301,", false},
        {"A,,1 Oak Ave,,,Salem,OR,97301,", "B,,1 Oak Ave,,,Salem,OR,97302,", false},
        {"A,,1 Oak Ave,,,Salem,OR,97301,", "B,,1 Oak Ave,,,Salem,MA,97301,", false},
        {"A,,1 Oak Ave,,,Salem,OR,97301,", "B,,1 Oak Ave,,,Salem,OR,97301,Canada", false},
        {"A,,1 Oak,,,Ave Salem,OR,97301,", "B,,1 Oak Ave,,,Salem,OR,97301,", false},
        {"A,,1 Oak Ave,,,Salem,OR,97301,Narnia", "B,,1 Oak Ave,,,Salem,OR,97301,NARNIA.", true},
    };
    for (const auto& c : cases) {
        const auto [first, second] = keysOf(header + c.first + "\n" + c.second + "\n");
        EXPECT_EQ(first == second, c.same) << c.first << " / " << c.second;
    }
}

}  // namespace
}  // namespace sw::test
