#include "labels/Sources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "addressfiles/Charset.h"
#include "addressfiles/Csv.h"
#include "cli/Exit.h"
#include "config/ConfigRecord.h"
#include "core/Number.h"
#include "labels/Layout.h"
#include "library/LibraryRecord.h"
#include "model/Cp437.h"
#include "model/Failure.h"
#include "files/RecordFile.h"
#include "system/Descriptor.h"
#include "system/Signals.h"

namespace sw::labels {

LayoutSource configuredSheet(SystemCalls& calls) {
    RecordFile file(calls, config::fileName, config::recordLength, RecordFile::Access::readOnly);
    LayoutSource source{config::fromRecord(file.read(1)), {}};
    file.close();
    return source;
}

LayoutSource savedLabel(SystemCalls& calls, const std::string& title) {
    RecordFile library(calls, library::fileName, library::recordLength, RecordFile::Access::readOnly);
    const std::string name = library::fileName;
    if (!library.exists()) throw Failure("No label \"" + title + "\": there is no label library " + name + " here");
    const int count = library::checkedCount(library::decodeRecord(library.read(1).data()).recordCount, name);
    // Found as the load command finds it: the first title that begins with the one wanted.
    library::Bytes block;
    bool found = false;
    const std::uint8_t* bytes = library::scanRecords(library, 2, count, block, [&](int, const std::uint8_t* record) {
        found = library::titleBeginsWith(library::titleIn(record), title);
        return !found;
    });
    library.close();
    if (!found) throw Failure("No label \"" + title + "\" in the label library " + name);
    const LabelRecord record = library::decodeRecord(bytes);
    LayoutSource source;
    source.sheet.labelsAcross = static_cast<float>(record.labelsAcross);
    source.sheet.linesPerLabel = static_cast<float>(record.linesPerLabel);
    source.sheet.charsPerLabel = static_cast<float>(record.charsPerLabel);
    bringGeometryIntoRange(source.sheet);
    const int lines = static_cast<int>(source.sheet.linesPerLabel);
    source.lines.assign(record.line.begin(), record.line.begin() + lines);
    return source;
}

cli::Refusal titleRefusal(std::string_view title) {
    return title.empty() ? "--label takes a title of 1 to 15 characters" : "";
}

std::string wantedTitle(const std::string& typed) {
    std::string title;
    addressfiles::appendInCharset(typed, title);
    foldTitleLetters(title);
    if (title.size() > library::titleWidth)  // an empty one the options refuse already
        throw UsageError("--label takes a title of 1 to 15 characters, not '" + typed + "'");
    return title;
}

namespace {

// A label with no text yet, on the sheet the configuration describes.
OneLabel onSheet(const LabelConfig& sheet) {
    OneLabel label;
    label.across = roundHalfAway(sheet.labelsAcross);
    label.lines = roundHalfAway(sheet.linesPerLabel);
    label.chars = roundHalfAway(sheet.charsPerLabel);
    return label;
}

}  // namespace

OneLabel currentLabel(const ProgramState& state) {
    OneLabel label = onSheet(state.config);
    for (int i = 1; i <= label.lines; ++i) label.text.push_back(state.labelLine(i));
    return label;
}

OneLabel labelOf(const LayoutSource& source) {
    OneLabel label = onSheet(source.sheet);
    for (std::string line : source.lines) {
        if (line.size() > static_cast<std::size_t>(label.chars)) line.resize(static_cast<std::size_t>(label.chars));
        label.text.push_back(std::move(line));
    }
    return label;
}

std::vector<std::string> pageText(const OneLabel& label) {
    std::vector<std::string> text;
    for (const std::string& line : label.text) text.push_back(cp437::pageText(line));
    return text;
}

OneLabelTexts::OneLabelTexts(const std::vector<std::string>& lines, std::string code) {
    label_.code = std::move(code);
    for (const std::string& line : lines) {
        label_.lines.emplace_back(static_cast<std::uint32_t>(label_.text.size()),
                                  static_cast<std::uint32_t>(line.size()));
        label_.text += line;
    }
}

std::string readWhole(SystemCalls& calls, const std::string& path, const std::string& name, std::size_t limit) {
    // Standard input stays open for whoever reads it next; a file named is this one's to close.
    Descriptor opened;
    if (path != "-") {
        int named;
        do {
            named = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        } while (named < 0 && signals::retry(errno));
        if (named < 0) throw Failure(systemError("open", name, errno));
        opened = Descriptor(named, calls);
    }
    const int fd = opened ? opened.get() : STDIN_FILENO;
    // A regular file is read into room of its size and one byte more, which finds its end; one
    // too large is refused before anything is read. A stream, and a file that grows as it is read,
    // in pieces that are joined at the end: nothing is taken ahead of what was read, and a
    // stream stops at the limit.
    struct stat file {};
    const bool regular = ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode);
    if (regular && static_cast<std::uint64_t>(file.st_size) > limit) throw addressfiles::TooLarge(name);
    constexpr std::size_t streamPiece = std::size_t{1} << 20;
    std::vector<std::string> pieces;
    std::size_t total = 0, used = 0;
    std::string piece(regular ? static_cast<std::size_t>(file.st_size) + 1 : streamPiece, '\0');
    for (;;) {
        if (used == piece.size()) {
            pieces.push_back(std::move(piece));
            piece.assign(streamPiece, '\0');
            used = 0;
        }
        // A piece at a time, so that a stop is seen between pieces: a read that has data to give
        // returns it rather than EINTR, and a regular file's read is never interrupted at all.
        const std::size_t want = std::min<std::size_t>(piece.size() - used, std::size_t{16} << 20);
        const ssize_t got = ::read(fd, piece.data() + used, want);
        if (got > 0) {
            used += static_cast<std::size_t>(got);
            total += static_cast<std::size_t>(got);
            if (total > limit) throw addressfiles::TooLarge(name);
            if (signals::pending()) signals::actOnStop();
            continue;
        }
        if (got == 0) break;
        const int error = errno;
        if (error == EINTR && !signals::pending()) continue;
        signals::retry(error);  // a stop signal ends the command here
        throw Failure(systemError("read", name, error));
    }
    opened.reset();
    piece.resize(used);
    if (pieces.empty()) return piece;
    pieces.push_back(std::move(piece));
    // Joined into room taken as it is written, each piece given back once copied.
    std::string bytes;
    bytes.reserve(total);
    for (std::string& each : pieces) {
        bytes += each;
        std::string().swap(each);
    }
    return bytes;
}

}  // namespace sw::labels
