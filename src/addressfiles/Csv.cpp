#include "addressfiles/Csv.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#include "addressfiles/Charset.h"
#include "system/Signals.h"

namespace sw::addressfiles {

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
    Parser(CsvTable& table, std::size_t start, std::uint32_t line, const std::string& fileName, const CsvWarning& warn)
        : t_(table),
          s_(table.text.data()),
          end_(table.text.size()),
          r_(start),
          line_(line),
          fileName_(fileName),
          warn_(warn) {
        ends_['\r'] = ends_['\n'] = ends_[static_cast<unsigned char>(table.delimiter)] = true;
    }

    void run() {
        while (r_ < end_) readRow();
        giveBackRead();
        t_.text.resize(w_);
    }

private:
    // A stop signal is looked for every stopPiece bytes, however the rows fall.
    void lookForStop() {
        if (r_ < nextStop_) return;
        signals::actOnStop();
        giveBackRead();
        nextStop_ = r_ + stopPiece;
    }

    // The whole pages between what is written and what is read hold nothing any more: given back
    // to the system (MADV_DONTNEED; they read as zeros until written again), so that a file that
    // shrinks as it is read, such as one of many empty fields, costs what it becomes.
    void giveBackRead() {
        static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(s_ + w_) + page - 1) / page * page;
        const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(s_ + r_) / page * page;
        if (to >= from + (std::size_t{1} << 16)) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }

    void readRow() {
        lookForStop();
        const std::uint32_t line = line_;
        const std::size_t rowStart = w_, fields = t_.rows.fields();
        bool blank = true;
        for (;;) {
            const std::size_t start = w_;
            const bool ended = readField();
            if (blank && !blankField(std::string_view(s_ + start, w_ - start))) blank = false;
            if (ended) break;
            t_.rows.endField(w_);
        }
        if (!blank) {
            t_.rows.endRow(w_, line);
            return;
        }
        // A blank line, or a row of blank fields: as if it were not there.
        t_.rows.dropFields(fields);
        w_ = rowStart;
    }

    // Reads one field; true when the row ends after it (a line end or the end of the file).
    bool readField() {
        std::uint32_t began = 0;  // the line a quoted field began on
        if (r_ < end_ && s_[r_] == '"') {
            began = line_;
            ++r_;
            for (;;) {
                if (r_ >= end_) throw UnclosedQuote(fileName_, began);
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
        // Joined as it stands, but told: a quote that closes far too late is found so.
        if (began != 0 && run != r_ && warn_)
            warn_(line_, "text after the closing quote of a field that began on line " + std::to_string(began));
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
        while (at < end_ && !ends_[static_cast<unsigned char>(s_[at])]) ++at;
        return at;
    }

    CsvTable& t_;
    char* s_;
    std::size_t end_;
    std::size_t r_ = 0, w_ = 0;
    std::size_t nextStop_ = stopPiece;
    std::array<bool, 256> ends_{};
    std::uint32_t line_;
    const std::string& fileName_;
    const CsvWarning& warn_;
};

// The delimiter a first line "sep=X" names (a spreadsheet's hint), and where the line after it
// begins; 0 when the first line is no such hint.
char separatorHint(std::string_view text, std::size_t& start) {
    const std::string_view line = text.substr(start, 6);
    if (line.size() < 5 || (line.substr(0, 4) != "sep=" && line.substr(0, 4) != "SEP=")) return 0;
    const char hint = line[4];
    if (hint == '"' || hint == '\r' || hint == '\n') return 0;
    std::size_t next = start + 5;
    if (next < text.size() && text[next] == '\r') ++next;
    if (next < text.size() && text[next] == '\n') ++next;
    if (next == start + 5 && next < text.size()) return 0;  // more on the line: a row after all
    start = next;
    return hint;
}

}  // namespace

TooLarge::TooLarge(const std::string& fileName) : Failure("Cannot read " + fileName + ": it is larger than 4 GiB") {}

UnclosedQuote::UnclosedQuote(const std::string& fileName, std::uint32_t line)
    : Failure(fileName + ":" + std::to_string(line) + ": a quoted field is not closed"), line(line) {}

CsvTable readCsv(std::string bytes, char delimiter, const std::string& fileName, const CsvWarning& warn,
                 std::size_t limit) {
    // Field offsets are 32 bits: a file past them is refused before any conversion, and text
    // that outgrew them in the conversion after it.
    if (bytes.size() > limit) throw TooLarge(fileName);
    CsvTable table;
    std::size_t start = 0;
    if (const Utf16Mark mark = utf16Mark(bytes); mark != Utf16Mark::none) {
        table.text = utf8FromUtf16(std::string_view(bytes).substr(2), mark == Utf16Mark::littleEndian);
    } else if (isUtf8(bytes)) {
        table.text = std::move(bytes);
        if (table.text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    } else {
        MixedBytes found;
        table.text = utf8FromMixed(bytes, found);
        std::string().swap(bytes);
        if (table.text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
        table.fromWindows1252 = true;
        if (found.utf8 && warn)
            warn(found.firstLine, "bytes that are not UTF-8 read as Windows-1252 (" + std::to_string(found.lines) +
                                      (found.lines == 1 ? " line)" : " lines)"));
    }
    if (table.text.size() > limit) throw TooLarge(fileName);
    const std::size_t first = start;
    const char hint = separatorHint(table.text, start);
    table.delimiter = delimiter ? delimiter : hint ? hint : guessDelimiter(std::string_view(table.text).substr(start));
    Parser(table, start, start == first ? 1 : 2, fileName, warn).run();
    return table;
}

}  // namespace sw::addressfiles
