// How fast a long printout runs through the real program: the printer channel into a file while
// the screen model counts and the real terminal presents it into a pseudo-terminal, against one
// plain buffered loop writing the same bytes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Program.h"
#include "PseudoTerminal.h"
#include "model/Keyboard.h"
#include "model/Printer.h"
#include "model/Speaker.h"
#include "model/TextScreen.h"
#include "printer/ChoosingPrinterPort.h"
#include "system/SystemClock.h"
#include "terminal/Terminal.h"

namespace {

constexpr int labels = 100'000, across = 3, linesPerLabel = 9, chars = 50;

struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("script ended") {}
};

class ScriptKeyboard : public sw::Keyboard {
public:
    explicit ScriptKeyboard(std::string keys) : keys_(keys.begin(), keys.end()) {}
    std::uint8_t nextKey() override {
        if (keys_.empty()) throw ScriptEnded();
        const auto key = static_cast<std::uint8_t>(keys_.front());
        keys_.pop_front();
        return key;
    }

private:
    std::deque<char> keys_;
};

class Silence : public sw::ToneOutput {
public:
    void start(float, double) override {}
};

struct WorkDirectory {
    WorkDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stickerwrite-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        path = pattern;
    }
    ~WorkDirectory() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

std::string labelLine(int i) {
    std::string line = " Line " + std::to_string(i) + " of a label fifty characters wide";
    line.resize(chars, '.');
    return line;
}

// Runs the program on the real terminal from `screen` with these keys, printing into a file;
// returns the bytes printed.
std::uintmax_t runProgram(sw::Screen screen, std::string keys, const std::filesystem::path& manual = {}) {
    setenv("TERM", "xterm-256color", 1);
    WorkDirectory dir;
    if (!manual.empty()) std::filesystem::copy_file(manual, dir.path / "STKRWRIT.MAN");
    bench::PseudoTerminal pty;
    sw::TextScreen model;
    sw::Terminal terminal(model, pty.output, pty.input);
    ScriptKeyboard keyboard(std::move(keys));
    sw::SystemClock clock;
    Silence silence;
    sw::Speaker speaker(clock, silence, terminal);
    // The port the program itself uses, with the printer file there, so the spooler is not asked.
    std::ofstream(dir.path / "STKRWRIT.PRN").close();
    sw::ChoosingPrinterPort port(dir.path / "STKRWRIT.PRN", terminal);
    sw::Printer printer(port, terminal);
    sw::Program program(sw::Platform{model, keyboard, terminal, speaker, printer, dir.path});
    program.start();
    program.state.config = {across, linesPerLabel, chars, 0, 0};
    for (int i = 1; i <= linesPerLabel; ++i) program.state.labelLine(i) = labelLine(i);
    try {
        program.runScreens(screen);
    } catch (const ScriptEnded&) {
    }
    return std::filesystem::file_size(dir.path / "STKRWRIT.PRN");
}

void BM_PrintLabelsProgram(benchmark::State& state) {
    std::uintmax_t bytes = 0;
    for (auto _ : state) bytes = runProgram(sw::Screen::printLabels, std::to_string(labels) + "\r\r");
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_PrintLabelsProgram)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same bytes, the printer's line breaks made beforehand, through one buffered stream.
void BM_PrintLabelsBaseline(benchmark::State& state) {
    std::string row;
    for (int i = 1; i <= linesPerLabel; ++i) {
        std::string sheet;
        for (int k = 0; k < across; ++k) sheet += labelLine(i) + ' ';
        for (std::size_t at = 80; at < sheet.size(); at += 82) sheet.insert(at, "\r\n");
        row += sheet + "\r\n";
    }
    row += " \r\n";
    const int rows = (labels + across - 1) / across;
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        WorkDirectory dir;
        std::FILE* out = std::fopen((dir.path / "STKRWRIT.PRN").c_str(), "ab");
        for (int r = 0; r < rows; ++r) std::fwrite(row.data(), 1, row.size(), out);
        std::fclose(out);
        bytes = std::filesystem::file_size(dir.path / "STKRWRIT.PRN");
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_PrintLabelsBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole manual printout; STICKERWRITE_MANUAL names the manual, or a stand-in of numbered
// lines is used.
void BM_PrintManual(benchmark::State& state) {
    WorkDirectory source;
    std::filesystem::path manual = source.path / "STKRWRIT.MAN";
    if (const char* given = std::getenv("STICKERWRITE_MANUAL")) {
        manual = given;
    } else {
        std::ofstream out(manual, std::ios::binary);
        for (int n = 1; n <= 1100; ++n) out << "Stand-in manual line " << n << "\r\n";
    }
    for (auto _ : state) runProgram(sw::Screen::printManual, "yy\r", manual);
}
BENCHMARK(BM_PrintManual)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
