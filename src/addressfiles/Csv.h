#pragma once

// Address files as spreadsheets export them: RFC 4180 and the ways real exports depart from it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "addressfiles/CsvRows.h"
#include "model/Failure.h"

namespace sw::addressfiles {

// The rows of a file, its fields unquoted in one buffer of UTF-8, one after another with nothing
// between them. A line break inside a quoted field is one '\n' whatever the file used.
struct CsvTable {
    std::string text;
    CsvRows rows;
    char delimiter = ',';
    bool fromWindows1252 = false;

    // Field `column` (from 0) of a row; empty past the row's end.
    std::string_view field(const CsvRow& row, std::size_t column) const {
        if (column >= row.fieldCount) return {};
        const std::size_t begin = column == 0 ? row.textBegin : rows.fieldEnd(row, column - 1);
        const std::size_t end = column + 1 == row.fieldCount ? row.textEnd : rows.fieldEnd(row, column);
        return std::string_view(text).substr(begin, end - begin);
    }
};

// The most text a table holds: its offsets are 32 bits.
inline constexpr std::size_t textLimit = 0xFFFFFFFEu;

// Text past the limit: "Cannot read FILE: it is larger than 4 GiB".
struct TooLarge : Failure {
    explicit TooLarge(const std::string& fileName);
};

// A quoted field that never closes: "FILE:LINE: a quoted field is not closed", line being where
// it began.
struct UnclosedQuote : Failure {
    UnclosedQuote(const std::string& fileName, std::uint32_t line);
    std::uint32_t line;
};

// Of ',' ';' and a tab, the one for which the most of the first 20 rows (blank ones left out as
// the reader leaves them out) have as many fields as the first row, that being at least 2; where
// that leaves a tie, or no row has two fields, the one the first line uses most outside quotes,
// ',' before the others.
char guessDelimiter(std::string_view text);

// What the reader tells as it goes: the line and the text, "FILE:LINE: " to go before it.
using CsvWarning = std::function<void(std::uint32_t line, const std::string& text)>;

// Reads the whole file. A UTF-8 byte-order mark is skipped; a file that starts with a UTF-16
// one is read as UTF-16; bytes that are not UTF-8 are read as Windows-1252 (a warning where the
// file has UTF-8 as well). A first line "sep=X" sets the delimiter unless `delimiter` does, and
// is not a row. Blank lines, and rows whose every field is blank, are left out. delimiter 0
// guesses it. Text after a closing quote is joined to the field, with a warning. Throws
// UnclosedQuote, and TooLarge for text past `limit` (4 GiB) once it is UTF-8, each naming the file
// as `fileName`.
CsvTable readCsv(std::string bytes, char delimiter, const std::string& fileName, const CsvWarning& warn = nullptr,
                 std::size_t limit = textLimit);

}  // namespace sw::addressfiles
