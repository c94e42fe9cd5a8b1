// The real program on a pseudo-terminal, each figure beside its peer measured in the same run,
// the two taken in turn: a printout end to end against a plain write of the same bytes, the first
// byte of a printout with and without a printer file, key to echo and start-up against whiptail,
// wake-ups while idle, a delete on a full library, and the peak memory of the program.
//
//   bench_process PROGRAM RAWWRITE [PAIRS [PARTS]]
//
// PARTS picks some of print1k, print100k, startup, keys, idle and library (all by default), as in
// "print100k,keys".
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "Child.h"

namespace {

using bench::Child;
using bench::Clock;
namespace fs = std::filesystem;

std::string program, rawWrite;
long peakMemory = 0;  // kB, the largest VmHWM of the program seen

struct WorkDir {
    WorkDir() {
        std::string pattern = (fs::temp_directory_path() / "stickerwrite-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        path = pattern;
    }
    ~WorkDir() { fs::remove_all(path); }
    fs::path path;
};

// No spooler the program could find, no sound, a UTF-8 terminal.
std::vector<std::string> environmentIn(const fs::path& dir) {
    return {"PATH=/usr/bin:/bin", "HOME=" + dir.string(), "LANG=C.UTF-8", "TERM=xterm-256color",
            "STICKERWRITE_SOUND=off", "CUPS_SERVER=" + (dir / "no-spooler.sock").string()};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> ratios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size(); ++i) r.push_back(a[i] / b[i]);
    return r;
}

void row(const std::string& figure, const std::string& unit, const std::vector<double>& ours,
         const std::string& peerName, const std::vector<double>& peer, const std::string& goal) {
    std::printf("| %-34s | %10.3f %-3s | %-22s %10.3f %-3s | %6.2fx | %-10s |\n", figure.c_str(), median(ours),
                unit.c_str(), peerName.c_str(), median(peer), unit.c_str(), median(ratios(ours, peer)), goal.c_str());
    std::fflush(stdout);
}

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
        ours.push_back(echo(a, "stickerwrite"));
        peer.push_back(echo(b, "whiptail"));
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

// A full library of 32,766 labels, as the program writes them: a header holding the count, then
// records of 473 bytes (count, lines, across, characters, a title of 15, nine lines of 50).
void writeFullLibrary(const fs::path& path) {
    constexpr int labels = 32766;
    constexpr std::size_t record = 473;
    std::string bytes(record * (labels + 1), '\0');
    auto putShort = [&](std::size_t at, int value) {
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    putShort(0, labels + 1);
    for (int k = 1; k <= labels; ++k) {
        const std::size_t at = record * static_cast<std::size_t>(k);
        putShort(at, k);
        putShort(at + 2, 5);
        putShort(at + 4, 1);
        putShort(at + 6, 34);
        char title[16];
        std::snprintf(title, sizeof title, "L%05d", k);
        bytes.replace(at + 8, 15, std::string(title) + std::string(15 - std::strlen(title), ' '));
        for (int i = 0; i < 9; ++i) bytes.replace(at + 23 + 50 * static_cast<std::size_t>(i), 50, std::string(50, ' '));
    }
    bytes.resize((bytes.size() + 127) / 128 * 128, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
}

// The real program on a full library: from the Enter of the title to the directory drawn again,
// the first label deleted, and the peak memory afterwards; the peer is the directory drawn.
void library(int pairs) {
    WorkDir dir;
    std::ofstream(dir.path / "STKRWRIT.CNF", std::ios::binary).write("\1\0\5\0\42\0\0\0\0\0", 10);  // sound off
    writeFullLibrary(dir.path / "reference.lbs");
    std::vector<double> deletes, directories;
    for (int i = 0; i < pairs; ++i) {
        fs::copy_file(dir.path / "reference.lbs", dir.path / "STKRWRIT.LBS", fs::copy_options::overwrite_existing);
        const int fd = ::open((dir.path / "STKRWRIT.LBS").c_str(), O_RDONLY);  // on the disk before the clock starts
        ::fsync(fd);
        ::close(fd);
        Child child({program}, environmentIn(dir.path), dir.path);
        child.expect("Return to DOS.");
        child.send("1");
        child.expect("Main Menu");
        auto start = Clock::now();
        child.send("h");
        child.expect("Press <D>");
        directories.push_back(bench::millisecondsSince(start));
        child.send("d");
        child.expect("Enter Title");
        child.send("L00001");
        while (child.anything(50)) {  // the title echoed
        }
        start = Clock::now();
        child.send("\r");
        child.expect("Press <D>");
        deletes.push_back(bench::millisecondsSince(start));
        peakMemory = std::max(peakMemory, child.status("VmHWM"));
    }
    row("delete the first of 32,766 labels", "ms", deletes, "directory of 32,766", directories, "50 ms");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM RAWWRITE [PAIRS]\n", argv[0]);
        return 2;
    }
    program = fs::absolute(argv[1]).string();
    // Another command in place of the program, such as a profiler running it.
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
        if (wanted("library")) library(pairs);
        if (peakMemory > 0)
            std::printf("| %-34s | %10.2f MB  | %-37s | %7s | %-10s |\n", "peak memory (printing, library)",
                    static_cast<double>(peakMemory) / 1024, "", "", "8 MB");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_process: %s\n", error.what());
        return 1;
    }
}
