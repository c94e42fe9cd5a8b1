// How fast the terminal layer shows the screen, and how many bytes it sends to do it. The
// terminal is a real pseudo-terminal whose other end a thread reads and counts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "PseudoTerminal.h"
#include "model/TextScreen.h"
#include "terminal/Terminal.h"

namespace {

void fill(sw::TextScreen& screen, char base) {
    screen.locate(1, 1);
    for (int row = 1; row <= 24; ++row) {
        screen.setColours(row % 16, row % 8);
        screen.writeAt(row, 1, std::string(79, static_cast<char>(base + row % 20)));
    }
}

// Presents after each change(screen, iteration) and reports the bytes the terminal was sent.
template <class Change>
void measurePresents(benchmark::State& state, char start, Change change) {
    setenv("TERM", "xterm-256color", 1);
    bench::PseudoTerminal pty;
    sw::TextScreen screen;
    sw::Terminal terminal(screen, pty.output, pty.input);
    fill(screen, start);
    terminal.present();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const long before = pty.bytes;
    long iteration = 0;
    for (auto _ : state) {
        change(screen, iteration++);
        terminal.present();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    state.counters["bytes_per_present"] =
        benchmark::Counter(static_cast<double>(pty.bytes - before), benchmark::Counter::kAvgIterations);
}

void BM_PresentFullScreen(benchmark::State& state) {
    measurePresents(state, 'A', [](sw::TextScreen& screen, long i) { fill(screen, i % 2 ? 'A' : '\xB0'); });
}
BENCHMARK(BM_PresentFullScreen)->Unit(benchmark::kMicrosecond);

void BM_PresentOneChangedCell(benchmark::State& state) {
    measurePresents(state, 'A', [](sw::TextScreen& screen, long i) {
        screen.writeAt(12, 40, std::string(1, static_cast<char>('0' + i % 10)));
    });
}
BENCHMARK(BM_PresentOneChangedCell)->Unit(benchmark::kMicrosecond);

void BM_ModelFullScreenWrite(benchmark::State& state) {
    sw::TextScreen screen;
    for (auto _ : state) {
        fill(screen, 'A');
        benchmark::DoNotOptimize(screen.cellAt(12, 40));
    }
}
BENCHMARK(BM_ModelFullScreenWrite);

}  // namespace

BENCHMARK_MAIN();
