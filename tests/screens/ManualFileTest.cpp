// The shipped manual: the printout sends its first 1039 lines as they stand, so the file itself
// must be laid out in pages, end exactly at the last of them, and hold only what a plain
// printer prints.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::size_t pageLength = 66;
constexpr std::size_t pages = 16;
constexpr std::size_t manualLines = 1039;  // 15 full pages and 49 lines

std::string shippedManual() {
    std::ifstream in(MANUAL_FILE, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << MANUAL_FILE;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of the file; every line must end in CR LF, the last one included.
std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the text after line " << lines.size() << " has no CR LF end";
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(ManualFile, IsPlainPrintableTextOf1039LinesEndedByCrLf) {
    const std::vector<std::string> lines = crlfLines(shippedManual());
    ASSERT_EQ(lines.size(), manualLines);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        SCOPED_TRACE("line " + std::to_string(n + 1));
        EXPECT_LE(lines[n].size(), 79u);
        for (const char c : lines[n]) {
            const auto code = static_cast<unsigned char>(c);
            ASSERT_TRUE(code >= 32 && code <= 126) << "character code " << int(code);
        }
    }
    EXPECT_NE(lines.back().find_first_not_of(' '), std::string::npos)
        << "the text runs to the last line, so nothing of it is left unprinted";
}

TEST(ManualFile, EveryPageBeginsWithTheRunningHeadAndItsNumber) {
    const std::vector<std::string> lines = crlfLines(shippedManual());
    ASSERT_EQ(lines.size(), manualLines);
    for (std::size_t page = 1; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string& head = lines[(page - 1) * pageLength];
        EXPECT_EQ(head.find("    Stickerwrite ][ Instruction Manual"), 0u) << head;
        const std::string number = " Page " + std::to_string(page);
        ASSERT_GE(head.size(), number.size());
        EXPECT_EQ(head.substr(head.size() - number.size()), number) << head;
    }
}

}  // namespace
