// The real program on a pseudo-terminal, each figure beside its peer measured in the same run,
// the two taken in turn: a printout end to end against a plain write of the same bytes, the first
// byte of a printout with and without a printer file, key to echo and start-up against whiptail,
// wake-ups while idle, a delete on a full library, and the peak memory of the program.
//
//   bench_process PROGRAM RAWWRITE [PAIRS [PARTS]]
//
// PARTS picks some of print1k, print100k, startup, keys, idle and library (all by default), as in
// "print100k,keys".
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "Figures.h"

namespace bench {
namespace {

std::uintmax_t sizeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
}

// Sends the key and waits, reading the terminal all along, until the printer file holds `bytes`.
double timeTheKey(Child& child, const fs::path& printerFile, std::uintmax_t bytes) {
    const auto start = Clock::now();
    child.send("\r");
    while (sizeOf(printerFile) < bytes) {
        if (!child.drain()) throw std::runtime_error("the program ended while printing");
        if (bench::millisecondsSince(start) > 60'000) throw std::runtime_error("the printout never ended");
    }
    return bench::millisecondsSince(start);
}

// The default sheet, one label of five full lines typed in the editor, and the count asked for:
// the program waits at the printer prompt.
void toThePrinterPrompt(Child& child, int labels) {
    child.expect("Return to DOS.");
    child.send("1");
    child.expect("Main Menu");
    child.send("d");
    for (int i = 1; i <= 5; ++i) {
        child.expect("Enter Text for Line");
        child.send("Line " + std::to_string(i) + " of the benchmark label\r");
    }
    child.expect("Centered");
    child.send("n");
    child.expect("Correct");
    child.send("y");
    child.expect("Main Menu");
    child.send("e");
    child.expect("How Many");
    child.send(std::to_string(labels) + "\r");
    child.expect("Prepare Printer");
}

// Up to `bytes` bytes printed (every byte when 0), from the key at the printer prompt; the
// printout is kept in `keep` when named.
double printOnce(int labels, bool withPrinterFile, std::uintmax_t bytes, const fs::path& keep = {}) {
    WorkDir dir;
    std::ofstream(dir.path / "STKRWRIT.CNF", std::ios::binary).write("\1\0\5\0\42\0\0\0\0\0", 10);  // sound off
    if (withPrinterFile) std::ofstream(dir.path / "STKRWRIT.PRN").close();
    Child child({program}, environmentIn(dir.path), dir.path);
    toThePrinterPrompt(child, labels);
    const double took = timeTheKey(child, dir.path / "STKRWRIT.PRN", bytes ? bytes : std::uintmax_t(188) * labels);
    child.expect("Main Menu");
    peakMemory = std::max(peakMemory, child.status("VmHWM"));
    if (!keep.empty()) fs::copy_file(dir.path / "STKRWRIT.PRN", keep, fs::copy_options::overwrite_existing);
    return took;
}

double rawOnce(const fs::path& reference, std::uintmax_t bytes) {
    WorkDir dir;
    Child child({rawWrite, reference.string(), (dir.path / "STKRWRIT.PRN").string()}, environmentIn(dir.path),
                dir.path);
    child.expect("ready to print");
    return timeTheKey(child, dir.path / "STKRWRIT.PRN", bytes);
}

void printing(int labels, int pairs) {
    WorkDir keep;
    const fs::path reference = keep.path / "reference.prn";
    printOnce(labels, true, 0, reference);
    const std::uintmax_t bytes = sizeOf(reference);
    if (bytes != std::uintmax_t(188) * labels) throw std::runtime_error("the printout has an unexpected size");
    rawOnce(reference, bytes);
    std::vector<double> ours, raw;
    for (int i = 0; i < pairs; ++i) {
        ours.push_back(printOnce(labels, true, 0));
        raw.push_back(rawOnce(reference, bytes));
    }
    char name[64];
    std::snprintf(name, sizeof name, "printout of %d labels (%.1f MB)", labels, bytes / 1e6);
    row(name, "ms", ours, "raw 64 KiB writes", raw, "2x");

    std::vector<double> firstWith, firstWithout, firstRaw;
    for (int i = 0; i < pairs; ++i) {
        firstWith.push_back(printOnce(labels, true, 1));
        firstWithout.push_back(printOnce(labels, false, 1));
        firstRaw.push_back(rawOnce(reference, 1));
    }
    row("first byte, printer file there", "ms", firstWith, "raw 64 KiB writes", firstRaw, "");
    row("first byte, no printer file", "ms", firstWithout, "with a printer file", firstWith, "0.5 ms");
}

// Whiptail's input box, the peer of the label editor.
std::vector<std::string> whiptail() { return {"/usr/bin/whiptail", "--inputbox", "Text for line 1", "10", "60"}; }
const char* whiptailDrawn = "<Cancel>";

void startUp(int pairs) {
    std::vector<double> ours, peer;
    for (int i = 0; i < pairs + 1; ++i) {
        WorkDir dir;
        Child a({program}, environmentIn(dir.path), dir.path);
        a.expect("Return to DOS.");
        const double took = bench::millisecondsSince(a.started);
        Child b(whiptail(), environmentIn(dir.path), dir.path);
        b.expect(whiptailDrawn);
        if (i == 0) continue;  // the first pair warms the caches
        ours.push_back(took);
        peer.push_back(bench::millisecondsSince(b.started));
    }
    row("start-up to the drawn screen", "ms", ours, "whiptail --inputbox", peer, "1.0x");
}

// Typing into the label editor's first line and into whiptail's input box, key for key in turn.
void keyToEcho(int keys) {
    WorkDir dir;
    Child a({program}, environmentIn(dir.path), dir.path);
    a.expect("Return to DOS.");
    a.send("1");
    a.expect("Main Menu");
    a.send("d");
    a.expect("Enter Text for Line");
    Child b(whiptail(), environmentIn(dir.path), dir.path);
    b.expect(whiptailDrawn);
    std::vector<double> ours, peer;
    auto echo = [](Child& child, const char* name) {
        const auto start = Clock::now();
        child.send("x");
        if (!child.wait("x", 5)) throw std::runtime_error(std::string(name) + " did not echo a key");
        return bench::millisecondsSince(start);
    };
    for (int i = 0; i < keys; ++i) {
        if (i % 30 == 29) {  // the editor's line is full at 32 and whiptail's box at 55: both are emptied
            a.send("\t");
            b.send(std::string(29, '\x7f'));
            while (a.anything(50) || b.anything(50)) {
            }
        }
        // Each goes first in turn, so that neither always meets the key after the pause below.
        if (i % 2 == 0) {
            ours.push_back(echo(a, "stickerwrite"));
            peer.push_back(echo(b, "whiptail"));
        } else {
            peer.push_back(echo(b, "whiptail"));
            ours.push_back(echo(a, "stickerwrite"));
        }
        a.anything(2);
        b.anything(2);
    }
    row("key to echo", "ms", ours, "whiptail --inputbox", peer, "1.0x");
}

void wakeUps() {
    WorkDir dir;
    Child a({program}, environmentIn(dir.path), dir.path);
    a.expect("Return to DOS.");
    Child b(whiptail(), environmentIn(dir.path), dir.path);
    b.expect(whiptailDrawn);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long a0 = a.status("voluntary_ctxt_switches"), b0 = b.status("voluntary_ctxt_switches");
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double ours = static_cast<double>(a.status("voluntary_ctxt_switches") - a0);
    const double peer = static_cast<double>(b.status("voluntary_ctxt_switches") - b0);
    std::printf("| %-34s | %10.0f     | %-22s %10.0f     | %7s | %-10s |\n", "wake-ups while idle, 5 s", ours,
                "whiptail --inputbox", peer, "", "0");
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    using namespace bench;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM RAWWRITE [PAIRS]\n", argv[0]);
        return 2;
    }
    program = fs::absolute(argv[1]).string();
    // Another command in place of the program, such as a profiler running it (the memory and
    // wake-up rows then read that command's process, not the program's).
    if (const char* wrapper = std::getenv("BENCH_PROGRAM")) program = wrapper;
    rawWrite = fs::absolute(argv[2]).string();
    const int pairs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 8;
    const std::string parts = argc > 4 ? argv[4] : "print1k,print100k,startup,keys,idle,library";
    auto wanted = [&](const char* part) { return parts.find(part) != std::string::npos; };
    try {
        std::printf("| %-34s | %14s | %-37s | %7s | %-10s |\n", "figure", "stickerwrite", "peer", "ratio", "goal");
        std::printf("|%s|%s|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(16, '-').c_str(),
                    std::string(39, '-').c_str(), std::string(9, '-').c_str(), std::string(12, '-').c_str());
        if (wanted("print1k")) printing(1'000, pairs);
        if (wanted("print100k")) printing(100'000, pairs);
        if (wanted("startup")) startUp(30);
        if (wanted("keys")) keyToEcho(200);
        if (wanted("idle")) wakeUps();
        if (wanted("library")) libraryFigures(pairs);
        if (peakMemory > 0)
            std::printf("| %-34s | %10.2f MB  | %-37s | %7s | %-10s |\n", "peak memory (printing, library)",
                        static_cast<double>(peakMemory) / 1024, "", "", "8 MB");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_process: %s\n", error.what());
        return 1;
    }
}
