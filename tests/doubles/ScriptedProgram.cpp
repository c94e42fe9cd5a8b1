/*
 * Runs the program on a queue of scripted steps and reads back what it left on the screen, in the
 * tones and on disk. press, type and then only append steps; run or runProgram starts the program,
 * which draws them through nextKey. A used-up script surfaces as ScriptEnded, which run swallows
 * and runProgram lets through.
 */
#include "ScriptedProgram.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace sw::test {

std::uint8_t ScriptKeyboard::nextKey() {
    // Checks wait until a key is asked for, so they see the state the previous key led to. Each
    // step leaves the queue before its check runs, so a check may push further keys.
    while (!keys.empty() && keys.front().check) {
        const auto check = std::move(keys.front().check);
        keys.pop_front();
        check();
    }
    if (keys.empty()) throw ScriptEnded();
    const std::uint8_t key = keys.front().key;
    keys.pop_front();
    return key;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stickerwrite-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Owner permissions come back first, since a folder without them could not be emptied; errors
    // are dropped because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

ScriptedProgram::ScriptedProgram() : calls(realCalls) {}

ScriptedProgram::ScriptedProgram(SystemCalls& given) : calls(given) {}

ScriptedProgram& ScriptedProgram::press(std::initializer_list<int> codes) {
    for (int code : codes) keyboard.push(static_cast<std::uint8_t>(code));
    return *this;
}

ScriptedProgram& ScriptedProgram::type(std::string_view text) {
    for (char c : text) keyboard.push(static_cast<std::uint8_t>(c));
    return *this;
}

ScriptedProgram& ScriptedProgram::then(std::function<void()> check) {
    // The 0 is a filler: nextKey drops a step that has a check without delivering its key.
    keyboard.keys.push_back({0, std::move(check)});
    return *this;
}

ScriptedProgram& ScriptedProgram::run() {
    try {
        runProgram();
    } catch (const ScriptEnded&) {
    }
    return *this;
}

void ScriptedProgram::runProgram() {
    start();
    runScreens(Screen::welcomeMenu);
}

std::string ScriptedProgram::text(int row) const {
    std::string line = screen.rowText(row);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::vector<float> ScriptedProgram::heard() const {
    std::vector<float> hz;
    for (const auto& tone : tones.tones) hz.push_back(tone.hz);
    return hz;
}

}  // namespace sw::test
