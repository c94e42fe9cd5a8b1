// What the reader tells of a file as it reads it: bytes that are not UTF-8, a hint or a guess at
// the delimiter, text after a closing quote; and names matched without regard to case in Unicode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addressfiles/Csv.h"
#include "doubles/InProcessMerge.h"

namespace sw::labels {
namespace {

struct Read {
    addressfiles::CsvTable table;
    std::vector<std::string> warnings;  // "LINE: text"
};

Read readTold(const std::string& bytes, char delimiter = 0) {
    Read read;
    read.table = addressfiles::readCsv(bytes, delimiter, "list.csv", [&](std::uint32_t line, const std::string& text) {
        read.warnings.push_back(std::to_string(line) + ": " + text);
    });
    return read;
}

std::vector<std::string> fieldsOf(const addressfiles::CsvTable& table) {
    std::vector<std::string> fields;
    for (const addressfiles::CsvRow& row : table.rows)
        for (std::size_t c = 0; c < row.fieldCount; ++c) fields.emplace_back(table.field(row, c));
    return fields;
}

TEST(CsvBytes, OnlyBytesThatAreNotUtf8AreReadAsWindows1252) {
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> fields;
        std::vector<std::string> warnings;
    } cases[] = {
        {"UTF-8 alone", "Jos\xC3\xA9\n", {"Jos\u00E9"}, {}},
        {"Windows-1252 alone", "Z\xFCrich\r\n\x80 5\r\n", {"Z\u00FCrich", "\u20AC 5"}, {}},
        {"one stray byte in UTF-8",
         "Jos\xC3\xA9\nM\xFC"
         "ller\nRen\xC3\xA9\n",
         {"Jos\u00E9", "M\u00FCller", "Ren\u00E9"},
         {"2: bytes that are not UTF-8 read as Windows-1252 (1 line)"}},
        {"lines counted once, CR LF and CR as breaks",
         "\xC3\xA9\r\n\xE9\xE9\r\nx\r\xE8\n",
         {"\u00E9", "\u00E9\u00E9", "x", "\u00E8"},
         {"2: bytes that are not UTF-8 read as Windows-1252 (2 lines)"}},
        {"a cut sequence is its bytes",
         "\xC3\xA9,\xC3\n",
         {"\u00E9", "\u00C3"},
         {"1: bytes that are not UTF-8 read as Windows-1252 (1 line)"}},
        {"a byte-order mark and a stray byte",
         "\xEF\xBB\xBFName\n\x93q\x94\n",
         {"Name", "\u201Cq\u201D"},
         {"2: bytes that are not UTF-8 read as Windows-1252 (1 line)"}},
    };
    for (const auto& c : cases) {
        const Read read = readTold(c.bytes);
        EXPECT_EQ(fieldsOf(read.table), c.fields) << c.what;
        EXPECT_EQ(read.warnings, c.warnings) << c.what;
    }
}

TEST(CsvDelimiter, TheOneThatSplitsTheFirstRowsAlike) {
    const struct {
        const char* what;
        std::string text;
        char delimiter;
    } cases[] = {
        {"more commas on the first line, semicolons split the rows",
         "Name;Street, No;City\nAnn;Main, 1;Rome\nBo;Oak, 2;Oslo\n", ';'},
        {"a tab file with commas in its names", "Name\tCity, State\nDoe, Ann\tRome\nRoe\tOslo, Oslo, NO\n", '\t'},
        {"quoted delimiters and line breaks do not count", "a,b\n\"x;y;z\",\"1\n2;3\"\nc,d\n", ','},
        {"blank lines and rows before the header", "\n;;\n , \nName;City\nAnn;Rome\n", ';'},
        {"a tie goes as the first line says", "a;b,c;d\n", ';'},
        {"no row of two fields: the first line", "abc\ndef\n", ','},
        {"one column with commas in its rows", "Name\nDoe, Ann\nRoe, Bo\n", ','},
        {"the first row's count at least 2", "a;b\nc,d,e\nf,g,h\n", ';'},
    };
    for (const auto& c : cases) EXPECT_EQ(addressfiles::guessDelimiter(c.text), c.delimiter) << c.what;
}

TEST(CsvDelimiter, ASpreadsheetsSepLineSetsItUnlessTheOptionDoes) {
    Read read = readTold("sep=;\r\nName;City, State\r\nAnn;Rome, IT\r\n");
    EXPECT_EQ(read.table.delimiter, ';');
    EXPECT_EQ(fieldsOf(read.table), (std::vector<std::string>{"Name", "City, State", "Ann", "Rome, IT"}));
    EXPECT_EQ(read.table.rows[0].line, 2u);
    read = readTold("\xEF\xBB\xBFsep=,\nName;x,City\n");
    EXPECT_EQ(fieldsOf(read.table), (std::vector<std::string>{"Name;x", "City"}));
    read = readTold("sep=,\nName;x,City\n", ';');
    EXPECT_EQ(fieldsOf(read.table), (std::vector<std::string>{"Name", "x,City"}));
    // Only a line of the hint alone is one.
    read = readTold("sep=;x\n");
    EXPECT_EQ(fieldsOf(read.table), (std::vector<std::string>{"sep=", "x"}));
    EXPECT_EQ(read.table.rows[0].line, 1u);
}

TEST(CsvQuotes, TextAfterAClosingQuoteIsJoinedAndTold) {
    const Read read = readTold("\"a\"b,c\nx,\"long\ntext\" \n\"\"\"q\"\"\",\"ok\"\n");
    EXPECT_EQ(fieldsOf(read.table), (std::vector<std::string>{"ab", "c", "x", "long\ntext ", "\"q\"", "ok"}));
    EXPECT_EQ(read.warnings,
              (std::vector<std::string>{"1: text after the closing quote of a field that began on line 1",
                                        "3: text after the closing quote of a field that began on line 2"}));
}

TEST(ColumnNames, MatchedWithoutRegardToCaseInAllOfUnicode) {
    using Lines = std::vector<std::string>;
    const std::string csv = "\xC3\x96"
                            "ffnung,Stra\xC3\x9F"
                            "e,STRA\xE1\xBA\x9E"
                            "E 2\nMo-Fr,Hauptstr. 1,Hof\n";
    // A saved layout's placeholders are in the program's character set: {öffnung} as stored.
    test::ListOutcome out = test::runList(csv, {"--lines", "3"},
                                          {"{\x94"
                                           "ffnung}",
                                           "{STRASSE}",
                                           "{stra\xE1"
                                           "e 2}"});
    EXPECT_EQ(out.status, 0) << out.warnings;
    EXPECT_EQ(test::labelsOf(out.printed, 3), (std::vector<Lines>{{"Mo-Fr", "Hauptstr. 1", "Hof"}}));
    for (const char* typed : {"\xC3\xB6"
                              "FFNUNG",
                              "strasse",
                              "Stra\xC3\x9F"
                              "e 2"}) {
        out = test::runList(csv, {"--sort", typed});
        EXPECT_EQ(out.status, 0) << typed << out.warnings;
    }
    EXPECT_THROW(test::runList(csv, {"--sort", "Strase"}), UsageError);
}

}  // namespace
}  // namespace sw::labels

namespace sw::test {
namespace {

TEST(CopiesFrom, EachAddressAsManyTimesAsItsFieldSays) {
    using Lines = std::vector<std::string>;
    const std::string csv = "name,n\nAnn,2\nBob,\nCid,0\nDee, 3 \n";
    ListOutcome out = runList(csv, {"--copies-from", "N", "--lines", "2"}, {"{name}"});
    ASSERT_EQ(out.status, 0) << out.warnings;
    EXPECT_EQ(labelsOf(out.printed, 2), (std::vector<Lines>{{"Ann"}, {"Ann"}, {"Bob"}, {"Dee"}, {"Dee"}, {"Dee"}}));
    // After --from, as --copies is.
    out = runList(csv, {"--copies-from", "2", "--from", "3", "--lines", "2"}, {"{name}"});
    EXPECT_EQ(labelsOf(out.printed, 2), (std::vector<Lines>{{"Dee"}, {"Dee"}, {"Dee"}}));
    // Every value that is no whole number from 0 to 1000 is told before anything prints,
    // whatever --overflow says.
    out = runList("name,n\nAnn,x\nBob,1001\nCid,-1\nDee,1000\nEve,2.5\n", {"--copies-from", "n", "--overflow", "cut"},
                  {"{name}"});
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.printed, "");
    EXPECT_EQ(out.warnings, "list.csv:2: address 1: copies 'x' is not a whole number from 0 to 1000\n"
                            "list.csv:3: address 2: copies '1001' is not a whole number from 0 to 1000\n"
                            "list.csv:4: address 3: copies '-1' is not a whole number from 0 to 1000\n"
                            "list.csv:6: address 5: copies '2.5' is not a whole number from 0 to 1000\n"
                            "stickerwrite: nothing printed: the copies above are not whole numbers from 0 to 1000\n");
    // The number as the messages write it, and leading zeros as nothing: 1000 and 00003 are
    // taken, 1,000 is not.
    out = runList("name,n\nAnn,00003\nBob,0000\nCid,1000\nDee,\"1,000\"\n", {"--copies-from", "n", "--lines", "2"},
                  {"{name}"});
    EXPECT_EQ(out.warnings, "list.csv:5: address 4: copies '1,000' is not a whole number from 0 to 1000\n"
                            "stickerwrite: nothing printed: the copies above are not whole numbers from 0 to 1000\n");
    out = runList("name,n\nAnn,00003\nBob,0000\n", {"--copies-from", "n", "--lines", "2"}, {"{name}"});
    EXPECT_EQ(labelsOf(out.printed, 2), (std::vector<Lines>{{"Ann"}, {"Ann"}, {"Ann"}}));
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--copies-from", "n", "--copies", "2"},
                                                    {"--copies-from", "phone"},
                                                    {"--copies-from", " "}})
        EXPECT_THROW(runList(csv, options, {"{name}"}), std::exception) << options[1];
}

}  // namespace
}  // namespace sw::test
