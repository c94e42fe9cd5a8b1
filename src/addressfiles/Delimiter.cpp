// The delimiter of a file that does not say: the one that splits its first rows alike.
#include <algorithm>
#include <array>
#include <vector>

#include "addressfiles/Charset.h"
#include "addressfiles/Csv.h"
#include "system/Signals.h"

namespace sw::addressfiles {
namespace {

constexpr std::array<char, 3> candidates = {',', ';', '\t'};
constexpr std::size_t rowsLookedAt = 20;

bool blankByte(char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }

// The fields of each of the first rows that are not blank, read with `delimiter` as the reader
// reads them: a quote opens a quoted field only where a field begins, a doubled one is a
// character, and line breaks inside quotes are the field's.
std::vector<std::size_t> fieldCounts(std::string_view text, char delimiter) {
    std::vector<std::size_t> counts;
    std::array<bool, 256> ends{};
    for (const char c : {delimiter, '\r', '\n'}) ends[static_cast<unsigned char>(c)] = true;
    std::size_t i = 0, nextStop = stopPiece;
    const auto lookForStop = [&] {
        if (i < nextStop) return;
        signals::actOnStop();
        nextStop = i + stopPiece;
    };
    while (i < text.size() && counts.size() < rowsLookedAt) {
        std::size_t fields = 0;
        bool blank = true;
        for (;;) {
            ++fields;
            if (i < text.size() && text[i] == '"') {
                for (++i; i < text.size(); ++i) {
                    lookForStop();
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') ++i;
                        else break;
                    }
                    blank = blank && blankByte(text[i]);
                }
                ++i;
            }
            // To the field's end a byte at a time from a table, in pieces between the looks for a
            // stop, as one field may be the whole of a huge file; blanks only until the first
            // letter.
            while (i < text.size()) {
                lookForStop();
                const std::size_t pieceEnd = std::min(text.size(), nextStop);
                for (; blank && i < pieceEnd && !ends[static_cast<unsigned char>(text[i])]; ++i)
                    blank = blankByte(text[i]);
                while (i < pieceEnd && !ends[static_cast<unsigned char>(text[i])]) ++i;
                if (i < pieceEnd) break;
            }
            if (i >= text.size()) break;
            const char c = text[i++];
            if (c == delimiter) continue;
            if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
            break;
        }
        if (!blank) counts.push_back(fields);
    }
    return counts;
}

// How often each candidate stands outside quotes on the first line that is not empty.
std::array<std::size_t, 3> onFirstLine(std::string_view text) {
    std::array<std::size_t, 3> seen{};
    text.remove_prefix(std::min(text.size(), text.find_first_not_of("\r\n")));
    bool fieldStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (fieldStart && c == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] != '"') continue;
                if (i + 1 < text.size() && text[i + 1] == '"') ++i;  // a doubled quote
                else break;
            }
            fieldStart = false;
            continue;
        }
        if (c == '\n' || c == '\r') break;
        const auto at = std::find(candidates.begin(), candidates.end(), c);
        fieldStart = at != candidates.end();
        if (fieldStart) ++seen[static_cast<std::size_t>(at - candidates.begin())];
    }
    return seen;
}

}  // namespace

char guessDelimiter(std::string_view text) {
    std::array<std::size_t, 3> score{};
    for (std::size_t d = 0; d < candidates.size(); ++d) {
        const std::vector<std::size_t> counts = fieldCounts(text, candidates[d]);
        if (counts.empty() || counts[0] < 2) continue;
        score[d] = static_cast<std::size_t>(std::count(counts.begin(), counts.end(), counts[0]));
    }
    const std::size_t best = *std::max_element(score.begin(), score.end());
    // Among those that split the rows best, the one the first line uses more than each other
    // one; else ',' (or the first of them).
    const std::array<std::size_t, 3> seen = onFirstLine(text);
    std::size_t chosen = candidates.size();
    for (std::size_t d = 0; d < candidates.size(); ++d) {
        if (score[d] != best) continue;
        if (chosen == candidates.size()) chosen = d;
        bool most = true;
        for (std::size_t e = 0; e < candidates.size(); ++e)
            most = most && (e == d || score[e] != best || seen[d] > seen[e]);
        if (most) return candidates[d];
    }
    return candidates[chosen];
}

}  // namespace sw::addressfiles
