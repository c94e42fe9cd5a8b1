#include "postal/AddressKey.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "postal/UspsWords.h"

namespace sw::postal {
namespace {

enum class Kind : unsigned char { kept, dropped, blank };

// An ASCII character as Unicode's categories take it: the punctuation (P*) goes, the symbols
// ($ + < = > ^ ` | ~) stay, the controls separate words as blanks do.
constexpr Kind asciiKind(unsigned char c) {
    if (c < 0x20 || c == ' ' || c == 0x7F) return Kind::blank;
    constexpr std::string_view punctuation = "!\"#%&'()*,-./:;?@[\\]_{}";
    return punctuation.find(static_cast<char>(c)) != std::string_view::npos ? Kind::dropped : Kind::kept;
}

Kind kindOf(utf8proc_int32_t c) {
    if (c < 0x80) return asciiKind(static_cast<unsigned char>(c));
    switch (utf8proc_category(c)) {
        case UTF8PROC_CATEGORY_PC:
        case UTF8PROC_CATEGORY_PD:
        case UTF8PROC_CATEGORY_PS:
        case UTF8PROC_CATEGORY_PE:
        case UTF8PROC_CATEGORY_PI:
        case UTF8PROC_CATEGORY_PF:
        case UTF8PROC_CATEGORY_PO:
        case UTF8PROC_CATEGORY_CF: return Kind::dropped;  // a soft hyphen or a joiner is no letter either
        case UTF8PROC_CATEGORY_ZS:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
        case UTF8PROC_CATEGORY_CC: return Kind::blank;
        default: return Kind::kept;
    }
}

// Appends each kept character, blanks between words only.
class Words {
public:
    explicit Words(std::string& out) : out_(out), start_(out.size()) {}
    void add(Kind kind, std::string_view character) {
        if (kind == Kind::dropped) return;
        if (kind == Kind::blank) {
            blank_ = out_.size() > start_;
            return;
        }
        if (blank_) out_ += ' ';
        blank_ = false;
        out_ += character;
    }

private:
    std::string& out_;
    std::size_t start_;
    bool blank_ = false;
};

void appendAscii(std::string_view text, std::string& key) {
    Words words(key);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const char lower = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : c;
        words.add(byte < 0x80 ? asciiKind(byte) : Kind::kept, std::string_view(&lower, 1));
    }
}

}  // namespace

void appendComparable(std::string_view text, std::string& key) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return appendAscii(text, key);
    // Folded before composing: a folded letter may compose with the mark after it.
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                     &mapped, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    if (length < 0) return appendAscii(text, key);  // not UTF-8: its ASCII letters folded alone
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
    const std::string_view folded(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
    Words words(key);
    for (std::size_t at = 0; at < folded.size();) {
        utf8proc_int32_t c = 0;
        const utf8proc_ssize_t size =
            utf8proc_iterate(mapped + at, static_cast<utf8proc_ssize_t>(folded.size() - at), &c);
        const std::size_t taken = size > 0 ? static_cast<std::size_t>(size) : 1;
        words.add(kindOf(c), folded.substr(at, taken));
        at += taken;
    }
}

namespace {

// The words of key[from...] each as its standard abbreviation.
void standardiseUsWords(std::string& key, std::size_t from) {
    const std::string words = key.substr(from);
    key.resize(from);
    for (std::size_t at = 0; at <= words.size();) {
        const std::size_t end = std::min(words.find(' ', at), words.size());
        if (at > 0) key += ' ';
        key += uspsStandardWord(std::string_view(words).substr(at, end - at));
        at = end + 1;
    }
}

constexpr char partEnd = '\x1F';  // a control byte: comparable text never holds one

}  // namespace

bool appendAddressKey(const PostalAddress& address, std::string& key) {
    // The street lines and the box as one text: "1 Main St, Apt 4" on one line or on two is one street.
    const std::size_t street = key.size();
    appendComparable(address.street, key);
    if (!address.poBox.empty()) {
        const std::size_t box = key.size();
        appendComparable(address.poBox, key);
        if (key.size() > box && box > street) key.insert(box, 1, ' ');
    }
    bool place = key.size() > street;
    if (address.countryCode == "US" && place) standardiseUsWords(key, street);
    for (const std::string_view part :
         {std::string_view(address.city), std::string_view(address.region), std::string_view(address.postcode)}) {
        key += partEnd;
        const std::size_t before = key.size();
        appendComparable(part, key);
        place = place || key.size() > before;
    }
    // The country by its code where it names one, else as it is written.
    key += partEnd;
    appendComparable(address.countryCode.empty() ? address.country : address.countryCode, key);
    return place;
}

}  // namespace sw::postal
