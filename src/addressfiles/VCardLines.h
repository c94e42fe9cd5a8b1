#pragma once

// The content lines of a vCard file: unfolded, with their names, parameters and values apart.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AsciiCase.h"

namespace sw::addressfiles::vcard {

struct Parameter {
    std::string_view name, value;  // a bare parameter (2.1's "HOME", "PREF") has no value
};

// Its views hold until the reader's next line: into the file's bytes where the line is one
// physical line of UTF-8, else into the reader's buffers.
struct ContentLine {
    std::string_view name;  // without its group ("item1.ADR" is "ADR")
    std::vector<Parameter> parameters;
    std::string_view value;  // quoted-printable decoded, in UTF-8
    bool fromFile = false;   // whether value is the file's own bytes, lasting as long as they do
    std::uint32_t line = 0;  // where it begins, from 1
};

// Each content line of the bytes in turn, outside the cards too.
class LineReader {
public:
    explicit LineReader(std::string_view bytes);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    // The next content line; false at the end of the file.
    bool next(ContentLine& line);
    void setVersion21(bool version21) { version21_ = version21; }

private:
    std::string_view physical();  // the next physical line, without its CR LF or LF
    bool atContinuation() const;
    // A value in a CHARSET= as UTF-8; false where iconv knows no such set or the bytes are not in it.
    bool convert(std::string_view value, std::string_view charset, std::string& out);

    std::string_view bytes_;
    std::size_t at_ = 0;
    std::uint32_t line_ = 0;
    bool version21_ = false;
    bool allUtf8_ = false;
    std::string joined_, decoded_, converted_;
    std::vector<std::pair<std::string, void*>> converters_;  // iconv's, by the name of the set
};

// Whether a parameter's name (or a bare parameter) is `wanted`, without regard to case.
inline bool sameName(std::string_view name, std::string_view wanted) { return equalsIgnoringAsciiCase(name, wanted); }

// The value's first `count` components, apart at ';' (not at \;), as they stand; the rest are
// dropped, and those it lacks are empty.
void componentViews(std::string_view value, std::string_view* parts, std::size_t count);

// A component (or a value taken whole) with \\ \, \; \n and \N unescaped and its unescaped commas
// as `comma`, appended to `out`.
void appendUnescaped(std::string_view text, std::string_view comma, std::string& out);

// Whether any of the value's first `count` components shows anything once unescaped: more than
// blanks and line breaks.
bool showsText(std::string_view value, std::size_t count);

// Whether a TYPE= parameter's value lists PREF among its types, apart at ',' or ';'.
bool listsPref(std::string_view types);

}  // namespace sw::addressfiles::vcard
