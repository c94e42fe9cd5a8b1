// The whole program on hostile files. The input is cut at each separator into the bytes of
// STKRWRIT.CNF, STKRWRIT.LBS and STKRWRIT.MAN and a key script; a part that is not there is a
// file that is not there. The real program starts on those files in a directory of its own and
// reads the keys until they run out. Checked: no crash or hang (the sanitizers and the fuzzer's
// timeout), no file written but the library, the configuration (only its record) and the printer,
// and a screen that holds nothing the terminal would show other than as a glyph.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzChecks.h"
#include "doubles/ScriptedProgram.h"
#include "model/Cp437.h"
#include "model/Failure.h"

namespace {

using sw::fuzz::broken;
using sw::test::ScriptedProgram;
using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view separator = "\xff\xffSW\xff\xff";
constexpr std::size_t keyLimit = 4096;
const char* const fileNames[] = {"STKRWRIT.CNF", "STKRWRIT.LBS", "STKRWRIT.MAN"};

std::vector<std::string_view> parts(std::string_view input) {
    std::vector<std::string_view> cut;
    while (cut.size() < 3) {
        const auto at = input.find(separator);
        if (at == std::string_view::npos) break;
        cut.push_back(input.substr(0, at));
        input.remove_prefix(at + separator.size());
    }
    cut.push_back(input);
    return cut;
}

std::optional<Bytes> contents(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) return std::nullopt;
    return sw::test::readBytes(path);
}

// A configuration may only change by its record being written: bytes 0..9 of the first block,
// the rest of the block kept (or zero where the file was shorter), nothing after it touched.
void checkConfiguration(const std::optional<Bytes>& before, const std::optional<Bytes>& after) {
    if (!after) broken("STKRWRIT.CNF was removed");
    const Bytes old = before.value_or(Bytes{});  // start-up creates a missing one, empty
    const Bytes& now = *after;
    if (now == old) return;
    if (now.size() != std::max<std::size_t>(old.size(), 128)) broken("STKRWRIT.CNF has a wrong length");
    for (std::size_t i = 10; i < now.size(); ++i) {
        const std::uint8_t expected = i < old.size() ? old[i] : 0;
        if (now[i] != expected) broken("STKRWRIT.CNF was written beyond its record");
    }
}

void checkScreen(const sw::TextScreen& screen) {
    for (int row = 1; row <= sw::TextScreen::rows; ++row) {
        for (int column = 1; column <= sw::TextScreen::columns; ++column) {
            const sw::Cell& cell = screen.cellAt(row, column);
            const char32_t glyph = sw::cp437::toUnicode(cell.code);
            if (glyph < 0x20 || (glyph >= 0x7F && glyph <= 0x9F)) broken("a control code on the screen");
            if (cell.foreground > 15 || cell.background > 7) broken("a colour the terminal does not have");
        }
    }
    if (screen.cursorRow() < 1 || screen.cursorRow() > sw::TextScreen::rows || screen.cursorColumn() < 1 ||
        screen.cursorColumn() > sw::TextScreen::columns)
        broken("the cursor is off the screen");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> input = parts({reinterpret_cast<const char*>(data), size});
    ScriptedProgram rig;
    std::optional<Bytes> before[3];
    for (std::size_t i = 0; i < 3 && i < input.size(); ++i) {
        before[i] = Bytes(input[i].begin(), input[i].end());
        sw::test::writeBytes(rig.file(fileNames[i]), *before[i]);
    }
    const std::string_view keys = input.size() == 4 ? input[3] : std::string_view{};
    for (std::size_t i = 0; i < keys.size() && i < keyLimit; ++i) rig.keyboard.push(static_cast<std::uint8_t>(keys[i]));

    try {
        rig.runProgram();
    } catch (const sw::test::ScriptEnded&) {
    } catch (const sw::Failure&) {
        // A file the program cannot go on with ends it, as on the terminal.
    }
    // Anything else escapes and is a crash.

    for (const auto& entry : std::filesystem::directory_iterator(rig.dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name != fileNames[0] && name != fileNames[1] && name != fileNames[2])
            broken("a file that is not the program's: " + name);
    }
    checkConfiguration(before[0], contents(rig.file(fileNames[0])));
    if (contents(rig.file(fileNames[2])) != before[2]) broken("STKRWRIT.MAN was written");
    checkScreen(rig.screen);
    return 0;
}
