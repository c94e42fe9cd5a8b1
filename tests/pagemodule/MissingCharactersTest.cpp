// The module asked which characters no installed face has, with fontconfig's own fc-list as the
// judge of what the machine's faces hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/Utf8.h"
#include "pages/PageMaker.h"
#include "Drawing.h"
#include "PageTools.h"

namespace sw::test {
namespace {

bool someFaceHas(char32_t character) {
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "':charset=%x'", static_cast<unsigned>(character));
    return !commandOutput(std::string("fc-list ") + pattern + " family").empty();
}

struct Asked {
    bool ok = false;
    std::size_t total = 0;
    std::vector<pages::MissingCharacter> found;
};

Asked ask(const std::vector<std::string>& label, std::size_t room = 16, const char* font = "") {
    const std::vector<pages::Line> lines = linesOf(label);
    Asked asked;
    asked.found.resize(room);
    asked.ok = maker().missingCharacters(font, lines.data(), lines.size(), asked.found.data(), room, asked.total);
    asked.found.resize(std::min(room, asked.total));
    return asked;
}

std::string utf8(char32_t character) {
    std::string text;
    appendUtf8(text, character);
    return text;
}

TEST(MissingCharacters, EachIsNamedWithTheDebianPackageOfFacesThatHaveIt) {
    const struct {
        char32_t character;
        std::string package;
    } cases[] = {
        {0x20000, "fonts-noto-cjk"},          // a Han ideograph of extension B
        {0x1F98A, "fonts-noto-color-emoji"},  // fox face
        {0x1F1E9, "fonts-noto-color-emoji"},  // a regional indicator, half a flag
        {0x0B85, "fonts-noto-core"},          // Tamil
        {0x0915, "fonts-noto-core"},          // Devanagari
        {0x18B00, ""},                        // Khitan small script: no package has a face
        {0xE000, ""},                         // private use
    };
    for (const auto& each : cases) {
        if (someFaceHas(each.character)) continue;  // this machine has a face for it
        const Asked asked = ask({"Ann " + utf8(each.character) + " Baker"});
        ASSERT_TRUE(asked.ok);
        ASSERT_EQ(asked.total, 1u) << std::hex << static_cast<unsigned>(each.character);
        EXPECT_EQ(asked.found[0].character, each.character);
        EXPECT_EQ(asked.found[0].package, each.package) << std::hex << static_cast<unsigned>(each.character);
    }
}

TEST(MissingCharacters, WhatNeedsNoGlyphOrHasAFaceIsNeverMissing) {
    // Joiners, variation selectors, a tag, a soft hyphen, the bidirectional marks, a word joiner,
    // spaces of every width and controls: shaping draws them as nothing or as a space.
    const std::string ignorable =
        "a\u200Db\u200Cc\uFE0F\U000E0041\u00AD\u200E\u200F\u2066\u2060\u3000\u2007\t\u0085\u2028";
    // Nor what the face chosen lacks and another has (DejaVu Serif has no Hebrew).
    for (const char* font : {"", "DejaVu Serif 10"}) {
        const Asked asked = ask({"Ann Baker", ignorable, "Zoë Łódź", "שלום", "\xFF"}, 16, font);
        ASSERT_TRUE(asked.ok);
        EXPECT_EQ(asked.total, 0u) << font;
    }
}

TEST(MissingCharacters, EachOnceInTheOrderTheyComeAskedAgainWithMoreRoom) {
    const std::vector<char32_t> wanted{0xE000, 0x18B00, 0xE001};
    for (const char32_t c : wanted)
        if (someFaceHas(c)) GTEST_SKIP() << "a face of this machine has U+" << std::hex << static_cast<unsigned>(c);
    const std::vector<std::string> label{utf8(0xE000) + "x" + utf8(0x18B00), utf8(0xE000) + utf8(0xE001),
                                         utf8(0x18B00)};
    const Asked little = ask(label, 1);
    ASSERT_TRUE(little.ok);
    EXPECT_EQ(little.total, 3u);
    ASSERT_EQ(little.found.size(), 1u);
    EXPECT_EQ(little.found[0].character, 0xE000u);
    const Asked enough = ask(label, little.total);
    std::vector<char32_t> found;
    for (const pages::MissingCharacter& each : enough.found) found.push_back(each.character);
    EXPECT_EQ(found, wanted);
}

TEST(MissingCharacters, ManyThreadsAskAtOnce) {
    if (someFaceHas(0xE000)) GTEST_SKIP() << "a face of this machine has U+E000";
    // Each thread asks about ideographs of its own, none asked before, beside one character
    // every thread asks about; then the same questions on one thread.
    const auto questions = [](std::size_t t) {
        std::size_t total = 0;
        for (char32_t c = 0x4E00 + static_cast<char32_t>(t) * 50; c < 0x4E00 + (t + 1) * 50; ++c)
            total += ask({utf8(c) + utf8(0xE000)}).total;
        return total;
    };
    std::vector<std::thread> threads;
    std::vector<std::size_t> totals(8);
    for (std::size_t t = 0; t < totals.size(); ++t) threads.emplace_back([&, t] { totals[t] = questions(t); });
    for (std::thread& thread : threads) thread.join();
    for (std::size_t t = 0; t < totals.size(); ++t) {
        EXPECT_GE(totals[t], 50u);
        EXPECT_EQ(totals[t], questions(t));
    }
}

}  // namespace
}  // namespace sw::test
