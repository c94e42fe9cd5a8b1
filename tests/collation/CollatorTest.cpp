// The sort's order: ICU's collation for the locale's language and territory, root for C.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collation/Collator.h"

namespace sw::collation {
namespace {

std::vector<std::string> sorted(std::vector<std::string> words, const char* locale) {
    Collator collator(locale);
    EXPECT_TRUE(collator.available()) << locale;
    std::vector<std::pair<std::string, std::string>> keyed;
    for (const std::string& word : words) {
        std::string key;
        collator.appendKey(word, key);
        keyed.emplace_back(key, word);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = keyed[i].second;
    return words;
}

TEST(Collation, TheLocalesLanguageOrdersTheWords) {
    const std::vector<std::string> words{"\u00D6berg", "Zorn", "Oberg", "\u00C4rger", "Anna", "oberg", "O'Brien"};
    // Root (and German): Ä beside A, Ö beside O, case and accents only breaking ties, the
    // apostrophe counted.
    const std::vector<std::string> root{"Anna", "\u00C4rger", "O'Brien", "oberg", "Oberg", "\u00D6berg", "Zorn"};
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "", "de_DE.UTF-8", "de_DE@euro"})
        EXPECT_EQ(sorted(words, locale), root) << locale;
    // Swedish puts Ä and Ö after Z.
    EXPECT_EQ(sorted(words, "sv_SE.UTF-8"),
              (std::vector<std::string>{"Anna", "O'Brien", "oberg", "Oberg", "Zorn", "\u00C4rger", "\u00D6berg"}));
}

TEST(Collation, TheNameICUIsGiven) {
    for (const auto& [posix, icu] : std::vector<std::pair<std::string, std::string>>{{"C", ""},
                                                                                     {"POSIX", ""},
                                                                                     {"C.UTF-8", ""},
                                                                                     {"de_DE.UTF-8", "de_DE"},
                                                                                     {"sv_SE.ISO-8859-1@euro", "sv_SE"},
                                                                                     {"pl_PL", "pl_PL"}})
        EXPECT_EQ(icuLocale(posix), icu) << posix;
}

}  // namespace
}  // namespace sw::collation
