#pragma once

// The content lines of a vCard file: unfolded, with their names, parameters and values apart.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw::merge::vcard {

struct Parameter {
    std::string_view name, value;  // a bare parameter (2.1's "HOME", "PREF") has no value
};

struct ContentLine {
    std::string_view name;  // without its group ("item1.ADR" is "ADR")
    std::vector<Parameter> parameters;
    std::string value;      // quoted-printable decoded, in UTF-8
    std::uint32_t line = 0; // where it begins, from 1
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
    std::string joined_, decoded_;
    std::vector<std::pair<std::string, void*>> converters_;  // iconv's, by the name of the set
};

// Whether a parameter's name (or a bare parameter) is `wanted`, without regard to case.
bool sameName(std::string_view name, std::string_view wanted);

// The value's components apart at ';', each one's values joined at ',' by `join`, with \\ \, \;
// \n and \N unescaped; without `split`, the whole value as one component.
std::vector<std::string> components(std::string_view value, std::string_view join, bool split = true);

}  // namespace sw::merge::vcard
