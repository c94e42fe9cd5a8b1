#include "merge/Csv.h"

#include <algorithm>
#include <array>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "merge/Charset.h"
#include "system/Signals.h"

namespace sw::merge {

char guessDelimiter(std::string_view text) {
    std::size_t comma = 0, semicolon = 0, tab = 0;
    // Blank lines are skipped when the file is read: the first line is the first after them.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of("\r\n")));
    // Quotes are taken as the reader takes them: a quote opens a quoted field only as the first
    // character of a field, and a field may end at any of the three.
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
        fieldStart = c == ',' || c == ';' || c == '\t';
        if (c == ',') ++comma;
        else if (c == ';') ++semicolon;
        else if (c == '\t') ++tab;
    }
    if (semicolon > comma && semicolon > tab) return ';';
    if (tab > comma && tab > semicolon) return '\t';
    return ',';
}

namespace {

// Blank as fieldKind() says, but done at the first byte that is not: most often the first.
bool blankField(std::string_view field) {
    for (const char c : field)
        if (static_cast<unsigned char>(c) > 0x20 && c != 0x7F) return false;
    return true;
}

// Rewrites the buffer in place as it goes: the unquoted text is never longer than what it was
// read from, so the write position stays behind the read position.
class Parser {
public:
    Parser(CsvTable& table, std::size_t start)
        : t_(table), s_(table.text.data()), end_(table.text.size()), r_(start) {
        ends_['\r'] = ends_['\n'] = ends_[static_cast<unsigned char>(table.delimiter)] = true;
        // Room for every field and row a file of this size can hold: only what is used is ever
        // touched, and nothing is copied as the table grows.
        t_.fieldEnd.reserve(end_ / 2 + 1);
        t_.rows.reserve(end_ / 2 + 1);
    }

    void run() {
        while (r_ < end_) readRow();
        t_.text.resize(w_);
    }

private:
    // A stop signal is looked for every stopPiece bytes, however the rows fall.
    void lookForStop() {
        if (r_ < nextStop_) return;
        signals::actOnStop();
        nextStop_ = r_ + stopPiece;
    }

    void readRow() {
        lookForStop();
        CsvRow row{static_cast<std::uint32_t>(t_.fieldEnd.size()), 0, line_};
        const std::size_t rowStart = w_;
        bool blank = true;
        for (;;) {
            const std::uint32_t start = static_cast<std::uint32_t>(w_);
            const bool ended = readField();
            t_.fieldEnd.push_back(static_cast<std::uint32_t>(w_));
            ++row.fieldCount;
            if (blank && !blankField(std::string_view(s_ + start, w_ - start))) blank = false;
            if (ended) break;
        }
        if (!blank) {
            t_.rows.push_back(row);
            return;
        }
        // A blank line, or a row of blank fields: as if it were not there.
        t_.fieldEnd.resize(row.firstField);
        w_ = rowStart;
    }

    // Reads one field; true when the row ends after it (a line end or the end of the file).
    bool readField() {
        if (r_ < end_ && s_[r_] == '"') {
            const std::uint32_t began = line_;
            ++r_;
            for (;;) {
                if (r_ >= end_) throw UnclosedQuote{began};
                lookForStop();
                const char c = s_[r_++];
                if (c == '"') {
                    if (r_ < end_ && s_[r_] == '"') {
                        s_[w_++] = '"';
                        ++r_;
                        continue;
                    }
                    break;
                }
                if (c == '\r' || c == '\n') {
                    if (c == '\r' && r_ < end_ && s_[r_] == '\n') ++r_;
                    ++line_;
                    s_[w_++] = '\n';
                    continue;
                }
                s_[w_++] = c;
            }
        }
        // Unquoted text, or what follows a closing quote, up to the delimiter or the line end:
        // moved down in one piece, and not at all while no quote has come before it.
        std::size_t run = findEnd(r_);
        lookForStop();
        if (w_ != r_) std::memmove(s_ + w_, s_ + r_, run - r_);
        w_ += run - r_;
        r_ = run;
        if (r_ >= end_) return true;
        const char c = s_[r_++];
        if (c == t_.delimiter) return false;
        if (c == '\r' && r_ < end_ && s_[r_] == '\n') ++r_;
        ++line_;
        return true;
    }

    // The first delimiter, CR or LF from `at` on, or the end.
    std::size_t findEnd(std::size_t at) const {
#ifdef __SSE2__
        // Sixteen bytes at a time while the buffer lasts.
        const __m128i delimiter = _mm_set1_epi8(t_.delimiter), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
        for (; at + 16 <= end_; at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s_ + at));
            const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, delimiter),
                                              _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
            if (const int mask = _mm_movemask_epi8(ends)) return at + static_cast<std::size_t>(__builtin_ctz(mask));
        }
#endif
        while (at < end_ && !ends_[static_cast<unsigned char>(s_[at])]) ++at;
        return at;
    }

    CsvTable& t_;
    char* s_;
    std::size_t end_;
    std::size_t r_ = 0, w_ = 0;
    std::size_t nextStop_ = stopPiece;
    std::array<bool, 256> ends_{};
    std::uint32_t line_ = 1;
};

}  // namespace

CsvTable readCsv(std::string bytes, char delimiter) {
    // Field offsets are 32 bits: a file past them is refused before any conversion, and text
    // that outgrew them in the conversion after it.
    if (bytes.size() >= 0xFFFFFFFFu) throw TooLarge{};
    CsvTable table;
    std::size_t start = 0;
    if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0) {
        table.text = utf8FromUtf16(std::string_view(bytes).substr(2), bytes[0] == '\xFF');
    } else if (isUtf8(bytes)) {
        table.text = std::move(bytes);
        if (table.text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    } else {
        // A byte-order mark says UTF-8 even when a stray byte later says otherwise: it is not text.
        const bool mark = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
        table.text = utf8FromWindows1252(std::string_view(bytes).substr(mark ? 3 : 0));
        table.fromWindows1252 = true;
    }
    if (table.text.size() >= 0xFFFFFFFFu) throw TooLarge{};
    table.delimiter = delimiter ? delimiter : guessDelimiter(std::string_view(table.text).substr(start));
    Parser(table, start).run();
    return table;
}

}  // namespace sw::merge
