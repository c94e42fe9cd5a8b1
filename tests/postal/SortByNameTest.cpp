// --sort by the parts of an address: names as address books list people (the family name, then
// the given names), the family name alone, and the postal code.
#include <gtest/gtest.h>

#include "collation/Collator.h"
#include "doubles/InProcessMerge.h"
#include "labels/Addresses.h"
#include "postal/AddressOf.h"
#include "postal/PersonName.h"

namespace sw::test {
namespace {

// The labels of `file` printed one a label of five lines, sorted by `sort`.
std::vector<Lines> sorted(const std::string& file, const char* sort, Lines layout,
                          std::vector<std::string> options = {}) {
    options.insert(options.end(), {"--sort", sort});
    const ListOutcome out = runList(file, options, std::move(layout));
    EXPECT_EQ(out.status, 0) << sort << out.warnings;
    return labelsOf(out.printed, 5);
}

TEST(PersonName, TheFamilyNameAndTheGivenNames) {
    const struct {
        const char* name;
        const char* family;
        const char* given;
    } cases[] = {
        {"Jane Doe", "Doe", "Jane"},
        {"Anna Lena Schr\u00F6der", "Schr\u00F6der", "Anna Lena"},
        {"Dr. Robert Nguyen", "Nguyen", "Robert"},
        {"  Prof.  Dr.\tMaria\nSilva  ", "Silva", "Maria"},
        {"Mrs Jane Q. Doe Jr.", "Doe", "Jane Q."},
        {"Robert Nguyen, Jr.", "Nguyen", "Robert"},
        {"John Smith III", "Smith", "John"},
        {"Jean de la Fontaine", "de la Fontaine", "Jean"},
        {"Ludwig van Beethoven", "van Beethoven", "Ludwig"},
        {"Anna De Luca", "De Luca", "Anna"},
        {"Otto von Bismarck Ph.D.", "von Bismarck", "Otto"},
        // A given name that is also a particle, titles and suffixes alone: still the name.
        {"Van Morrison", "Morrison", "Van"},
        {"Dr. Who", "Who", ""},
        {"Dr.", "Dr.", ""},
        {"Junior Jr.", "Junior", ""},
        {"Cher", "Cher", ""},
        // The family name written first.
        {"Nguyen, Robert", "Nguyen", "Robert"},
        {"van Dijk, Dr. Anna Maria", "van Dijk", "Anna Maria"},
        {"", "", ""},
        {" \t", "", ""},
    };
    for (const auto& c : cases) {
        std::string family = "old", given = "old";
        postal::splitName(c.name, family, given);
        EXPECT_EQ(family, c.family) << c.name;
        EXPECT_EQ(given, c.given) << c.name;
    }
}

TEST(SortByName, TheFamilyNameThenTheGivenNamesOfTheNameAsWritten) {
    const std::string csv = "Name,City\n"
                            "Dr. Robert Nguyen,1\n"
                            "Anna Lena Schr\u00F6der,2\n"
                            "Sam Doe Jr.,3\n"
                            "Ludwig van Beethoven,4\n"
                            "Jane Doe,5\n"
                            "Zed Doe,6\n"
                            "Anna Doen,7\n"
                            "jane doe,8\n"
                            "Jane Doe,9\n";
    // Doe before Doen whatever the given names; Jane before Sam before Zed; case only breaks the
    // ties of the whole name; equal names in the file's order; "van" files under v.
    EXPECT_EQ(sorted(csv, "@name", {"{City}"}),
              (std::vector<Lines>{{"8"}, {"5"}, {"9"}, {"3"}, {"6"}, {"7"}, {"1"}, {"2"}, {"4"}}));
}

TEST(SortByName, TheColumnsOfTheNameWhereTheExportHasThem) {
    // Outlook's columns: the last name, then the first and middle ones; a row without a last name
    // goes by the name it prints.
    const std::string csv = "Title,First Name,Middle Name,Last Name,Suffix,City\n"
                            "Dr.,Zoe,,Adams,,Oslo\n"
                            "Mr.,Ann,,Young,Jr.,Rome\n"
                            ",bob,,Bell,,Bonn\n"
                            "Prof.,Cher,,,,Nice\n"
                            ",Ann,Beth,Bell,,Kiel\n"
                            ",,,van Berg,,Pisa\n";
    EXPECT_EQ(sorted(csv, "@name", {"{City}"}),
              (std::vector<Lines>{{"Oslo"}, {"Kiel"}, {"Bonn"}, {"Nice"}, {"Pisa"}, {"Rome"}}));
    // The family name alone: its ties in the file's order; and as a placeholder.
    EXPECT_EQ(sorted(csv, "@family-name", {"{@family-name}/{City}"}),
              (std::vector<Lines>{
                  {"Adams/Oslo"}, {"Bell/Bonn"}, {"Bell/Kiel"}, {"Cher/Nice"}, {"van Berg/Pisa"}, {"Young/Rome"}}));
}

std::string card(const std::string& lines) { return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n"; }

TEST(SortByName, AVCardsNameAndPostalCode) {
    const std::string vcf =
        card("FN:Dr. Robert Nguyen\r\nN:Nguyen;Robert;;Dr.;\r\nADR:;;1 Elm St;Salem;OR;97301;\r\n") +
        card("FN:Anna Lena Schr\u00F6der\r\nADR:;;Hauptstr. 1;Kiel;;24103;Germany\r\n") +
        card("FN:Jane Doe\r\nN:Doe;Jane;;;\r\nADR:;;2 Oak Ave;Boston;MA;02108;\r\n");
    const struct {
        const char* sort;
        std::vector<Lines> labels;
    } cases[] = {
        {"@name", {{"Boston"}, {"Salem"}, {"Kiel"}}},
        {"@postcode", {{"Boston"}, {"Kiel"}, {"Salem"}}},
        {" @PostCode ", {{"Boston"}, {"Kiel"}, {"Salem"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sorted(vcf, c.sort, {"{City}"}, {"--home-country", "US"}), c.labels) << c.sort;
    // A postal code's usual column name points at the part that is the file's postal code.
    try {
        runList(vcf, {"--sort", "zip"});
        ADD_FAILURE() << "--sort zip sorted a vCard file";
    } catch (const cli::UsageError& mistake) {
        EXPECT_STREQ(mistake.what(), "list.csv has no column named \"zip\" (@postcode is its postal code)");
    }
}

TEST(SortByName, ThePostalCodeOfTheAddressTheLabelPrints) {
    // Home's code where the row's address is home's; none where the address is written out whole.
    const std::string csv = "Name,Home Street,Home City,Home Postal Code,Business City,Business Postal Code,"
                            "Address 1 - Formatted\n"
                            "A,1 Main,Rome,00184,Milan,20121,\n"
                            "B,,,,Milan,20121,\n"
                            "C,,,,,,\"9 High St\nLeeds\"\n"
                            "D,2 Main,Bari,70121,,,\n";
    EXPECT_EQ(sorted(csv, "@postcode", {"{Name} {@postcode}"}),
              (std::vector<Lines>{{"C"}, {"A 00184"}, {"B 20121"}, {"D 70121"}}));
}

TEST(SortByName, OneColumnsTiesGoByTheNextWithICUAndWithout) {
    const addressfiles::CsvTable table =
        addressfiles::readCsv("Doe,Zed\nDoen,Anna\ndoe,anna\nDoe,Anna\nDoe\n", ',', "list.csv");
    collation::Collator root("C");
    ASSERT_TRUE(root.available());
    for (collation::Collator* collator : {&root, static_cast<collation::Collator*>(nullptr)}) {
        std::vector<std::uint32_t> order{0, 1, 2, 3, 4};
        labels::sortByColumn(order, table, 0, collator, 2);
        // ICU puts small letters first; without it case does not count, and the file's order stays.
        EXPECT_EQ(order, (std::vector<std::uint32_t>{4, 2, 3, 0, 1})) << (collator ? "ICU" : "code points");
    }
}

}  // namespace
}  // namespace sw::test
