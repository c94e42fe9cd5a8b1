// The address file reader: what real exports hold, row by row, with the lines rows begin on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addressfiles/Charset.h"
#include "addressfiles/Csv.h"
#include "core/Printable.h"

namespace sw::addressfiles {
namespace {

struct Row {
    std::uint32_t line;
    std::vector<std::string> fields;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << "line " << row.line << ":";
    for (const auto& field : row.fields) *out << " [" << field << "]";
}

std::vector<Row> rowsOf(const std::string& bytes, char delimiter = 0) {
    const CsvTable table = readCsv(bytes, delimiter, "list.csv");
    std::vector<Row> rows;
    for (const CsvRow& row : table.rows) {
        Row copy{row.line, {}};
        for (std::size_t c = 0; c < row.fieldCount; ++c) copy.fields.emplace_back(table.field(row, c));
        rows.push_back(copy);
    }
    return rows;
}

TEST(CsvReader, ReadsWhatExportsHold) {
    const struct {
        const char* what;
        std::string bytes;
        std::vector<Row> rows;
    } cases[] = {
        {"quoted delimiters", "a,\"b,c\",d\n", {{1, {"a", "b,c", "d"}}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{1, {"say \"hi\"", "\""}}}},
        {"quoted CR LF is one break",
         "\"1 Main\r\nApt 4\",x\r\nnext\r\n",
         {{1, {"1 Main\nApt 4", "x"}}, {3, {"next"}}}},
        {"quoted CR and LF", "\"a\rb\nc\",x\n", {{1, {"a\nb\nc", "x"}}}},
        {"byte-order mark", "\xEF\xBB\xBFName,City\n", {{1, {"Name", "City"}}}},
        {"CR only", "a,b\rc,d\r", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        {"no end at the end", "a,b\nc", {{1, {"a", "b"}}, {2, {"c"}}}},
        {"uneven rows", "a,b,c\nd\n", {{1, {"a", "b", "c"}}, {2, {"d"}}}},
        {"blank lines and blank rows", "a\n\n,,\n \t \r\nb\n", {{1, {"a"}}, {5, {"b"}}}},
        {"not trimmed", " a ,b \n", {{1, {" a ", "b "}}}},
        {"text after a closing quote", "\"a\"b,c\n", {{1, {"ab", "c"}}}},
        {"a quote inside a field", "5\" floppy,x\n", {{1, {"5\" floppy", "x"}}}},
        {"empty fields", "a,,\n", {{1, {"a", "", ""}}}},
        {"lines counted through quoted breaks", "h\n\"x\ny\",z\nw\n", {{1, {"h"}}, {2, {"x\ny", "z"}}, {4, {"w"}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(rowsOf(c.bytes), c.rows) << c.what;
}

TEST(CsvReader, ReadsWhatIsNotUtf8AsWindows1252) {
    const CsvTable table = readCsv("Z\xFCrich,\x80 5,\x93q\x94\n", 0, "list.csv");
    EXPECT_TRUE(table.fromWindows1252);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.field(table.rows[0], 0), "Z\u00FCrich");
    EXPECT_EQ(table.field(table.rows[0], 1), "\u20AC 5");
    EXPECT_EQ(table.field(table.rows[0], 2), "\u201Cq\u201D");
    EXPECT_FALSE(readCsv("Z\u00FCrich\n", 0, "list.csv").fromWindows1252);
    // "Unicode text" from a spreadsheet: UTF-16 with its mark, either way round, tab-delimited.
    const std::u16string unicode = u"Name\tCity\r\nZ\u00FCrich \U0001F600\t\u20AC\r\n";
    std::string little = "\xFF\xFE", big = "\xFE\xFF";
    for (const char16_t unit : unicode) {
        little += static_cast<char>(unit & 0xFF), little += static_cast<char>(unit >> 8);
        big += static_cast<char>(unit >> 8), big += static_cast<char>(unit & 0xFF);
    }
    for (const std::string& bytes : {little, big})
        EXPECT_EQ(rowsOf(bytes), (std::vector<Row>{{1, {"Name", "City"}}, {2, {"Z\u00FCrich \U0001F600", "\u20AC"}}}));
    // A byte-order mark is skipped all the same, so the first column keeps its name.
    EXPECT_EQ(rowsOf("\xEF\xBB\xBFName,City\nZ\xFCrich,x\n"),
              (std::vector<Row>{{1, {"Name", "City"}}, {2, {"Z\u00FCrich", "x"}}}));
}

TEST(CsvReader, AnUnclosedQuoteNamesTheLineItBeganOn) {
    for (const auto& [bytes, line] : std::vector<std::pair<std::string, std::uint32_t>>{
             {"a\nb,\"open\nmore\n", 2}, {"\"", 1}, {"x\r\ny\r\n\"a\"\"", 3}}) {
        try {
            readCsv(bytes, 0, "list.csv");
            ADD_FAILURE() << "no error for " << bytes;
        } catch (const UnclosedQuote& quote) {
            EXPECT_EQ(quote.line, line) << bytes;
        }
    }
}

TEST(CsvReader, GuessesTheDelimiterFromTheFirstLine) {
    const struct {
        const char* text;
        char delimiter;
    } cases[] = {
        {"a;b;c\nd,e,f,g,h\n", ';'},
        {"a\tb,c\td\n", '\t'},
        {"a,b;c\n", ','},
        {"abc\n", ','},
        {"\"a;b;c\",d\n", ','},
        {"", ','},
        // A quote opens a quoted field only where a field begins, as the reader takes it: one
        // inside a field is a character, and the delimiters after it count.
        {"Size 5\";Name;City\n", ';'},
        {"a;\"b\"\"c;d\";e,f\n", ';'},
        {"x\"y,z\n\"p;q;r\"\n", ','},
        // Blank lines are skipped, so the first line is the first that is read.
        {"\n\r\na;b\nc;d\n", ';'},
        {"\r\ra\tb\r", '\t'},
    };
    for (const auto& c : cases) EXPECT_EQ(guessDelimiter(c.text), c.delimiter) << c.text;
    EXPECT_EQ(rowsOf("a;b,c\n", ';'), (std::vector<Row>{{1, {"a", "b,c"}}}));
    EXPECT_EQ(rowsOf("a\tb;c\n", '\t'), (std::vector<Row>{{1, {"a", "b;c"}}}));
}

TEST(Charset, PrintsInTheProgramsCharacterSet) {
    const struct {
        const char* utf8;
        std::string printed;
        bool replaced;
    } cases[] = {
        {"Jane Doe", "Jane Doe", false},
        {"Z\u00FCrich \u00E9t\u00E9", "Z\x81rich \x82t\x82", false},
        {"\u0150rs", "Ors", true},
        {"5 \u20AC", "5 EUR", true},
        {"\u4E2D", "?", true},
        {"a\tb\x1B[2J\x7F", "a b [2J ", false},
        {"line\nbreak", "line\nbreak", false},
        {"\u263A", ":)", true},  // the PC set has a glyph for it, but at a control code
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(appendInCharset(c.utf8, out), c.replaced) << c.utf8;
        EXPECT_EQ(out, c.printed) << c.utf8;
    }
}

TEST(Charset, KnowsBlankAndPlainFields) {
    EXPECT_EQ(fieldKind(""), FieldKind::blank);
    EXPECT_EQ(fieldKind(" \t\n "), FieldKind::blank);
    EXPECT_EQ(fieldKind("a b"), FieldKind::plain);
    EXPECT_EQ(fieldKind("\u20AC"), FieldKind::other);
    EXPECT_EQ(fieldKind("a\tb"), FieldKind::other);
    // isBlank stops at the first character that is not, and agrees with fieldKind everywhere.
    using namespace std::string_literals;
    for (const std::string& field : {""s, " \t\n "s, "\x7F\x01"s, " \x7F a"s, "\0 \0"s, "\0x"s, "  \xC3\xA9"s, "\xFF"s})
        EXPECT_EQ(isBlank(field), fieldKind(field) == FieldKind::blank) << printable(field);
}

TEST(Charset, PageTextKeepsLettersAndLineFeedsAndBlanksControls) {
    const struct {
        std::string utf8, page;
    } cases[] = {
        {"Main St\nSpringfield", "Main St\nSpringfield"},
        {"a\tb\rc\x7F.", "a b c ."},
        {"caf\xC3\xA9 \xC2\x85x", "caf\xC3\xA9  x"},  // U+0085 is a control
        {"Jose\xCC\x81", "Jos\xC3\xA9"},              // composed
        {"a\xFFz", "a\xEF\xBF\xBDz"},                 // a stray byte stands as U+FFFD
    };
    for (const auto& c : cases) {
        std::string out = "> ";
        appendPageText(c.utf8, out);
        EXPECT_EQ(out, "> " + c.page) << printable(c.utf8);
    }
}

}  // namespace
}  // namespace sw::addressfiles
