#include "postal/PersonName.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/AsciiCase.h"

namespace sw::postal {
namespace {

// A word as the lists below spell it: small letters, without dots or a comma after it ("Ph.D.,"
// is "phd").
std::string spelled(std::string_view word) {
    std::string out;
    for (const char c : word)
        if (c != '.' && c != ',') out += asciiLower(c);
    return out;
}

bool among(std::string_view word, std::initializer_list<std::string_view> list) {
    const std::string key = spelled(word);
    return std::find(list.begin(), list.end(), key) != list.end();
}

bool isTitle(std::string_view word) {
    return among(word,
                 {"dr", "mr", "mrs", "ms", "miss", "mx", "prof", "rev", "sir", "dame", "herr", "frau", "mme", "mlle"});
}

// Only what cannot be a family name of its own: a lone "V" may be an initial.
bool isSuffix(std::string_view word) {
    return among(word, {"jr", "jnr", "sr", "snr", "ii", "iii", "iv", "esq", "phd", "md"});
}

bool isParticle(std::string_view word) {
    return among(word, {"da", "das", "de", "del", "della", "den", "der", "di", "do", "dos", "du", "la", "le", "ten",
                        "ter", "van", "von", "zu"});
}

// The words from `begin` to `end` apart by one blank, the comma after any of them left off.
void join(const std::vector<std::string_view>& words, std::size_t begin, std::size_t end, std::string& out) {
    out.clear();
    for (std::size_t i = begin; i < end; ++i) {
        std::string_view word = words[i];
        if (word.back() == ',') word.remove_suffix(1);
        if (word.empty()) continue;
        if (!out.empty()) out += ' ';
        out += word;
    }
}

}  // namespace

void splitName(std::string_view name, std::string& family, std::string& given) {
    std::vector<std::string_view> words;
    constexpr std::string_view blanks = " \t\r\n";
    for (std::size_t at = name.find_first_not_of(blanks); at != std::string_view::npos;
         at = name.find_first_not_of(blanks, at)) {
        const std::size_t end = std::min(name.find_first_of(blanks, at), name.size());
        words.push_back(name.substr(at, end - at));
        at = end;
    }
    std::size_t begin = 0, end = words.size();
    // A title or a suffix alone is still the name ("Dr. Who" files under Who, "Dr." under Dr.).
    while (end - begin > 1 && isSuffix(words[end - 1])) --end;
    while (end - begin > 1 && isTitle(words[begin])) ++begin;
    // "Nguyen, Robert": the family name written first, up to the comma.
    for (std::size_t i = begin; i + 1 < end; ++i) {
        if (words[i].back() != ',') continue;
        join(words, begin, i + 1, family);
        std::size_t first = i + 1;
        while (end - first > 1 && isTitle(words[first])) ++first;
        join(words, first, end, given);
        return;
    }
    // The last word, and the particles before it; a first word is a given name ("Van Morrison").
    std::size_t familyBegin = end == begin ? end : end - 1;
    while (familyBegin > begin + 1 && isParticle(words[familyBegin - 1])) --familyBegin;
    join(words, familyBegin, end, family);
    join(words, begin, familyBegin, given);
}

}  // namespace sw::postal
