#include "merge/VCardLines.h"

#include <iconv.h>

#include <algorithm>

#include "merge/Charset.h"

namespace sw::merge::vcard {
namespace {

bool blank(std::string_view text) { return text.find_first_not_of(" \t\r") == std::string_view::npos; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Where `c` first comes outside double quotes, from `from` on.
std::size_t findOutsideQuotes(std::string_view text, char c, std::size_t from = 0) {
    bool quoted = false;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        else if (text[i] == c && !quoted) return i;
    }
    return std::string_view::npos;
}

std::string_view unquoted(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

const Parameter* parameterNamed(const std::vector<Parameter>& parameters, std::string_view name) {
    for (const Parameter& parameter : parameters)
        if (sameName(parameter.name, name)) return &parameter;
    return nullptr;
}

// ENCODING=X, or 2.1's bare X.
bool encodedAs(const std::vector<Parameter>& parameters, std::string_view encoding) {
    for (const Parameter& parameter : parameters)
        if ((parameter.value.empty() && sameName(parameter.name, encoding)) ||
            (sameName(parameter.name, "ENCODING") && sameName(parameter.value, encoding)))
            return true;
    return false;
}

}  // namespace

bool sameName(std::string_view name, std::string_view wanted) {
    return name.size() == wanted.size() && std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
               return (a >= 'a' && a <= 'z' ? a - 32 : a) == (b >= 'a' && b <= 'z' ? b - 32 : b);
           });
}

LineReader::LineReader(std::string_view bytes) : bytes_(bytes) {
    if (bytes_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
}

LineReader::~LineReader() {
    for (auto& [name, converter] : converters_)
        if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
}

std::string_view LineReader::physical() {
    const std::size_t end = std::min(bytes_.find('\n', at_), bytes_.size());
    std::string_view line = bytes_.substr(at_, end - at_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at_ = std::min(end + 1, bytes_.size());
    ++line_;
    return line;
}

bool LineReader::atContinuation() const { return at_ < bytes_.size() && (bytes_[at_] == ' ' || bytes_[at_] == '\t'); }

bool LineReader::next(ContentLine& out) {
    while (at_ < bytes_.size()) {
        out.line = line_ + 1;
        std::string_view text = physical();
        if (blank(text)) continue;
        if (atContinuation()) {  // folded: 2.1 keeps the blank that starts the next line, later versions drop it
            joined_.assign(text);
            while (atContinuation()) joined_ += physical().substr(version21_ ? 0 : 1);
            text = joined_;
        }
        const std::size_t colon = findOutsideQuotes(text, ':');
        if (colon == std::string_view::npos) continue;  // no content line: left alone
        const std::string_view head = text.substr(0, colon);
        std::size_t cut = findOutsideQuotes(head, ';');
        out.name = head.substr(0, cut);
        out.name.remove_prefix(std::min(out.name.size(), out.name.rfind('.') + 1));  // "item1.ADR"
        out.parameters.clear();
        while (cut != std::string_view::npos) {
            const std::size_t end = findOutsideQuotes(head, ';', cut + 1);
            const std::string_view parameter = head.substr(cut + 1, end == std::string_view::npos ? end : end - cut - 1);
            const std::size_t equals = parameter.find('=');
            if (equals == std::string_view::npos) out.parameters.push_back({parameter, {}});
            else out.parameters.push_back({parameter.substr(0, equals), unquoted(parameter.substr(equals + 1))});
            cut = end;
        }
        std::string_view value = text.substr(colon + 1);
        if (encodedAs(out.parameters, "BASE64")) {
            // 2.1's inline data (a photo): its lines up to a blank one, and none that holds a
            // line's name. Later versions fold it as any value.
            while (at_ < bytes_.size()) {
                const std::string_view rest = bytes_.substr(at_, bytes_.find('\n', at_) - at_);
                if (rest.find_first_of(":;") != std::string_view::npos) break;
                if (blank(physical())) break;
            }
            value = {};
        }
        if (encodedAs(out.parameters, "QUOTED-PRINTABLE")) {
            // A soft line break ('=' at the end) goes on to the next line.
            decoded_.assign(value);
            while (!decoded_.empty() && decoded_.back() == '=' && at_ < bytes_.size()) {
                decoded_.pop_back();
                decoded_ += physical();
            }
            std::size_t w = 0;
            for (std::size_t r = 0; r < decoded_.size(); ++r) {
                const int high = r + 2 < decoded_.size() && decoded_[r] == '=' ? hexDigit(decoded_[r + 1]) : -1;
                const int low = high >= 0 ? hexDigit(decoded_[r + 2]) : -1;
                if (low >= 0) {
                    decoded_[w++] = static_cast<char>(high * 16 + low);
                    r += 2;
                } else {
                    decoded_[w++] = decoded_[r];
                }
            }
            decoded_.resize(w);
            value = decoded_;
        }
        out.value.clear();
        const Parameter* charset = parameterNamed(out.parameters, "CHARSET");
        if (!charset || sameName(charset->value, "UTF-8") || sameName(charset->value, "UTF8") ||
            !convert(value, charset->value, out.value)) {
            if (isUtf8(value)) out.value.assign(value);
            else out.value = utf8FromWindows1252(value);
        }
        return true;
    }
    return false;
}

bool LineReader::convert(std::string_view value, std::string_view charset, std::string& out) {
    iconv_t converter = reinterpret_cast<iconv_t>(-1);
    const auto known = std::find_if(converters_.begin(), converters_.end(), [&](const auto& c) { return c.first == charset; });
    if (known != converters_.end()) {
        converter = known->second;
    } else {
        converter = iconv_open("UTF-8", std::string(charset).c_str());
        converters_.emplace_back(std::string(charset), converter);
    }
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string in(value);
    char* from = in.data();
    std::size_t left = in.size();
    out.resize(in.size() * 4 + 8);
    char* to = out.data();
    std::size_t room = out.size();
    const bool whole = iconv(converter, &from, &left, &to, &room) != static_cast<std::size_t>(-1) && left == 0;
    out.resize(out.size() - room);
    return whole && isUtf8(out);
}

std::vector<std::string> components(std::string_view value, std::string_view join, bool split) {
    std::vector<std::string> parts(1);
    const std::string_view special = split ? "\\;," : "\\";
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The text up to the next backslash or separator in one piece.
        const std::size_t plain = std::min(value.find_first_of(special, i), value.size());
        parts.back().append(value.substr(i, plain - i));
        if ((i = plain) == value.size()) break;
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            const char escaped = value[++i];
            if (escaped == 'n' || escaped == 'N') parts.back() += '\n';
            else if (escaped == ',' || escaped == ';' || escaped == '\\' || escaped == ':') parts.back() += escaped;
            else (parts.back() += '\\') += escaped;
        } else if (split && c == ';') {
            parts.emplace_back();
        } else if (split && c == ',') {
            parts.back() += join;
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

}  // namespace sw::merge::vcard
