#include "addressfiles/VCardLines.h"

#include <iconv.h>

#include <algorithm>

#include "addressfiles/Charset.h"

namespace sw::addressfiles::vcard {
namespace {

bool blank(std::string_view text) {
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r') return false;
    return true;
}

// Where `a` or `b` first comes in `text` from `at` on, else its size.
std::size_t findEither(std::string_view text, std::size_t at, char a, char b) {
    while (at < text.size() && text[at] != a && text[at] != b) ++at;
    return at;
}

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

// ENCODING=X, or 2.1's bare X.
bool encodedAs(const Parameter& parameter, std::string_view encoding) {
    return (parameter.value.empty() && sameName(parameter.name, encoding)) ||
           (sameName(parameter.name, "ENCODING") && sameName(parameter.value, encoding));
}

}  // namespace

LineReader::LineReader(std::string_view bytes) : bytes_(bytes) {
    if (bytes_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    // Lines and values end at ASCII bytes, which never fall inside a UTF-8 sequence: in a file
    // that is UTF-8 throughout, every value taken as it stands is UTF-8 too.
    allUtf8_ = isUtf8(bytes_.substr(at_));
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
        const bool folded = atContinuation();
        if (folded) {  // 2.1 keeps the blank that starts the next line, later versions drop it
            joined_.assign(text);
            while (atContinuation()) joined_ += physical().substr(version21_ ? 0 : 1);
            text = joined_;
        }
        // The name, its group's dot and the first parameter in the one pass that finds the colon.
        constexpr std::size_t none = std::string_view::npos;
        std::size_t colon = none, cut = none, dot = none;
        bool quoted = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (static_cast<unsigned char>(c) > ';') continue;  // letters, digits are below
            if (c == '"') {
                quoted = !quoted;
            } else if (c == '.') {
                if (cut == none) dot = i;
            } else if (!quoted && c == ':') {
                colon = i;
                break;
            } else if (!quoted && c == ';' && cut == none) {
                cut = i;
            }
        }
        if (colon == none) continue;  // no content line: left alone
        const std::string_view head = text.substr(0, colon);
        out.name = head.substr(0, cut);
        if (dot != none) out.name.remove_prefix(dot + 1);  // "item1.ADR"
        out.parameters.clear();
        while (cut != std::string_view::npos) {
            const std::size_t end = findOutsideQuotes(head, ';', cut + 1);
            const std::string_view parameter =
                head.substr(cut + 1, end == std::string_view::npos ? end : end - cut - 1);
            const std::size_t equals = parameter.find('=');
            if (equals == std::string_view::npos) out.parameters.push_back({parameter, {}});
            else out.parameters.push_back({parameter.substr(0, equals), unquoted(parameter.substr(equals + 1))});
            cut = end;
        }
        bool base64 = false, quotedPrintable = false;
        const Parameter* charset = nullptr;
        for (const Parameter& parameter : out.parameters) {
            base64 = base64 || encodedAs(parameter, "BASE64");
            quotedPrintable = quotedPrintable || encodedAs(parameter, "QUOTED-PRINTABLE");
            if (!charset && sameName(parameter.name, "CHARSET")) charset = &parameter;
        }
        std::string_view value = text.substr(colon + 1);
        if (base64) {
            // 2.1's inline data (a photo): its lines up to a blank one, and none that holds a
            // line's name. Later versions fold it as any value.
            while (at_ < bytes_.size()) {
                const std::string_view rest = bytes_.substr(at_, bytes_.find('\n', at_) - at_);
                if (rest.find_first_of(":;") != std::string_view::npos) break;
                if (blank(physical())) break;
            }
            value = {};
        }
        if (quotedPrintable) {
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
        out.fromFile = false;
        if (charset && !sameName(charset->value, "UTF-8") && !sameName(charset->value, "UTF8") &&
            convert(value, charset->value, converted_)) {
            out.value = converted_;
        } else if ((allUtf8_ && !quotedPrintable) || isUtf8(value)) {
            out.value = value;
            out.fromFile = !folded && !quotedPrintable;
        } else {
            converted_ = utf8FromWindows1252(value);
            out.value = converted_;
        }
        return true;
    }
    return false;
}

bool LineReader::convert(std::string_view value, std::string_view charset, std::string& out) {
    iconv_t converter = reinterpret_cast<iconv_t>(-1);
    const auto known =
        std::find_if(converters_.begin(), converters_.end(), [&](const auto& c) { return c.first == charset; });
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

void componentViews(std::string_view value, std::string_view* parts, std::size_t count) {
    std::size_t k = 0, begin = 0;
    for (std::size_t i = findEither(value, 0, ';', '\\'); i < value.size() && k < count;
         i = findEither(value, i, ';', '\\')) {
        if (value[i] == '\\') {
            i += 2;  // whatever it escapes, ';' too
        } else {
            parts[k++] = value.substr(begin, i - begin);
            begin = ++i;
        }
    }
    if (k < count) parts[k++] = value.substr(std::min(begin, value.size()));
    while (k < count) parts[k++] = {};
}

void appendUnescaped(std::string_view text, std::string_view comma, std::string& out) {
    for (std::size_t at = 0; at < text.size();) {
        // The text up to the next backslash or comma in one piece.
        const std::size_t plain = findEither(text, at, ',', '\\');
        out.append(text, at, plain - at);
        if ((at = plain) == text.size()) break;
        const char c = text[at++];
        if (c == ',') {
            out += comma;
        } else if (at == text.size()) {
            out += c;  // a backslash that ends the text
        } else {
            const char escaped = text[at++];
            if (escaped == 'n' || escaped == 'N') out += '\n';
            else if (escaped == ',' || escaped == ';' || escaped == '\\' || escaped == ':') out += escaped;
            else (out += '\\') += escaped;
        }
    }
}

bool showsText(std::string_view value, std::size_t count) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c == ';') {
            if (--count == 0) return false;
        } else if (c == '\\') {
            // Only \n and \N become blank; any other escape leaves a mark, if only its backslash.
            if (i + 1 == value.size() || (value[i + 1] != 'n' && value[i + 1] != 'N')) return true;
            ++i;
        } else if (c > 0x20 && c != 0x7F) {
            return true;  // a comma too, which becomes ", "
        }
    }
    return false;
}

bool listsPref(std::string_view types) {
    // A type that holds any other escape is no longer PREF once unescaped.
    std::size_t begin = 0;
    bool escaped = false;
    for (std::size_t i = 0; i <= types.size(); ++i) {
        std::size_t next = i + 1;
        if (i < types.size() && types[i] == '\\') {
            if (i + 1 < types.size() && (types[i + 1] == 'n' || types[i + 1] == 'N')) {
                next = i + 2;
            } else {
                escaped = true;
                ++i;
                continue;
            }
        } else if (i < types.size() && types[i] != ',' && types[i] != ';') {
            continue;
        }
        if (!escaped && sameName(types.substr(begin, i - begin), "PREF")) return true;
        begin = next;
        i = next - 1;
        escaped = false;
    }
    return false;
}

}  // namespace sw::addressfiles::vcard
