// How fast the terminal layer shows the screen, and how many bytes it sends to do it. The
// terminal is a real pseudo-terminal whose other end a thread reads and counts.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/Terminal.h"
#include "platform/TextScreen.h"

namespace {

class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master_);
        unlockpt(master_);
        const int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
        winsize size{25, 80, 0, 0};
        ioctl(slave, TIOCSWINSZ, &size);
        output = fdopen(slave, "w");
        input = fdopen(dup(slave), "r");
        reader_ = std::thread([this] {
            char buffer[65536];
            for (ssize_t got; (got = read(master_, buffer, sizeof buffer)) > 0;) bytes += got;
        });
    }
    ~PseudoTerminal() {
        std::fclose(output);
        std::fclose(input);
        close(master_);
        reader_.join();
    }
    std::FILE* output;
    std::FILE* input;
    std::atomic<long> bytes{0};

private:
    int master_;
    std::thread reader_;
};

void fill(sw::TextScreen& screen, char base) {
    screen.locate(1, 1);
    for (int row = 1; row <= 24; ++row) {
        screen.setColours(row % 16, row % 8);
        screen.writeAt(row, 1, std::string(79, static_cast<char>(base + row % 20)));
    }
}

void BM_PresentFullScreen(benchmark::State& state) {
    setenv("TERM", "xterm-256color", 1);
    PseudoTerminal pty;
    sw::TextScreen screen;
    sw::Terminal terminal(screen, pty.output, pty.input);
    terminal.present();
    long before = pty.bytes;
    bool flip = false;
    for (auto _ : state) {
        fill(screen, flip ? 'A' : '\xB0');
        flip = !flip;
        terminal.present();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    state.counters["bytes_per_present"] =
        benchmark::Counter(static_cast<double>(pty.bytes - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentFullScreen)->Unit(benchmark::kMicrosecond);

void BM_PresentOneChangedCell(benchmark::State& state) {
    setenv("TERM", "xterm-256color", 1);
    PseudoTerminal pty;
    sw::TextScreen screen;
    sw::Terminal terminal(screen, pty.output, pty.input);
    fill(screen, 'A');
    terminal.present();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    long before = pty.bytes;
    int n = 0;
    for (auto _ : state) {
        screen.writeAt(12, 40, std::string(1, static_cast<char>('0' + n++ % 10)));
        terminal.present();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    state.counters["bytes_per_present"] =
        benchmark::Counter(static_cast<double>(pty.bytes - before), benchmark::Counter::kAvgIterations);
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
