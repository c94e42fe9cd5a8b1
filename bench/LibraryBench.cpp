// The library commands on a full library, through the real file layer on the disk of the
// temporary directory, with the console and keyboard doubles of the tests.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "doubles/ScriptedProgram.h"
#include "files/FileReplacement.h"
#include "screens/LibraryFixture.h"
#include "system/SystemCalls.h"

namespace sw::test {
namespace {

constexpr int fullLibrary = 32766;

std::string titleOf(int k) {
    char title[16];
    std::snprintf(title, sizeof title, "L%05d", k);
    return title;
}

// n labels of five full lines each, titled L00001 onwards, as a run of saves leaves them.
const Bytes& libraryOfSize(int n) {
    static std::map<int, Bytes> made;
    Bytes& bytes = made[n];
    if (bytes.empty()) {
        std::vector<StoredLabel> labels;
        for (int k = 1; k <= n; ++k) {
            StoredLabel label = named(titleOf(k));
            for (int i = 0; i < 5; ++i) label.line[i] = " " + titleOf(k) + " line " + std::to_string(i + 1) + "  ";
            label.recordCount = k;
            labels.push_back(label);
        }
        bytes = libraryOf(labels);
    }
    return bytes;
}

// Written and on the disk, so that the write-back of the fixture does not fall into a measurement.
void putOnDisk(const std::filesystem::path& path, const Bytes& bytes) {
    writeBytes(path, bytes);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
}

std::unique_ptr<ScriptedProgram> startedOn(const Bytes& library) {
    auto rig = std::make_unique<ScriptedProgram>();
    putOnDisk(rig->file("STKRWRIT.LBS"), library);
    rig->start();
    auto& state = rig->state;
    state.labelLine(1) = " A label to save" + std::string(18, ' ');
    return rig;
}

void runUntilTheScriptEnds(ScriptedProgram& rig, Screen first) {
    try {
        rig.runScreens(first);
    } catch (const ScriptEnded&) {
    }
}

// Drawing the list: every record read in one pass, and the titles drawn.
void BM_Directory(benchmark::State& state) {
    auto rig = startedOn(libraryOfSize(static_cast<int>(state.range(0))));
    for (auto _ : state) runUntilTheScriptEnds(*rig, Screen::showLabelsDirectory);
}
BENCHMARK(BM_Directory)->Arg(fullLibrary)->Unit(benchmark::kMillisecond);

// The pass alone, without the drawing.
void BM_ReadEveryRecord(benchmark::State& state) {
    auto rig = startedOn(libraryOfSize(static_cast<int>(state.range(0))));
    for (auto _ : state)
        library::scanLibrary(rig->library(), 1, static_cast<int>(state.range(0)) + 1,
                             [](int, const std::uint8_t*) { return true; });
}
BENCHMARK(BM_ReadEveryRecord)->Arg(fullLibrary)->Unit(benchmark::kMillisecond);

// A save into a library one short of full writes two records, each synced to the disk.
void BM_Save(benchmark::State& state) {
    const Bytes& library = libraryOfSize(static_cast<int>(state.range(0)));
    auto rig = startedOn(library);
    const Bytes header(library.begin(), library.begin() + 2);
    for (auto _ : state) {
        rig->type("saved\r");
        runUntilTheScriptEnds(*rig, Screen::saveLabelToDisk);
        state.PauseTiming();
        const int fd = ::open(rig->file("STKRWRIT.LBS").c_str(), O_WRONLY);
        if (::pwrite(fd, header.data(), 2, 0) != 2) state.SkipWithError("cannot put the count back");
        ::close(fd);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Save)->Arg(fullLibrary - 1)->Unit(benchmark::kMillisecond);

// The search reads every record before the last one.
void BM_LoadLast(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto rig = startedOn(libraryOfSize(n));
    for (auto _ : state) {
        rig->type(titleOf(n) + "\r");
        runUntilTheScriptEnds(*rig, Screen::loadLabelFromDisk);
    }
}
BENCHMARK(BM_LoadLast)->Arg(fullLibrary)->Unit(benchmark::kMillisecond);

// From the title's Enter to the next key prompt: the delete, then the list drawn again.
void deleteOne(benchmark::State& state, int which, bool replaceable) {
    const int n = static_cast<int>(state.range(0));
    const Bytes& library = libraryOfSize(n);
    for (auto _ : state) {
        auto rig = std::make_unique<ScriptedProgram>();
        const auto target = rig->dir.path() / (replaceable ? "STKRWRIT.LBS" : "library.bin");
        putOnDisk(target, library);
        if (!replaceable) std::filesystem::create_symlink("library.bin", rig->file("STKRWRIT.LBS"));
        rig->start();
        std::chrono::steady_clock::time_point start;
        rig->then([&] { start = std::chrono::steady_clock::now(); });
        rig->type("D" + titleOf(which < 0 ? n : which) + "\r");
        runUntilTheScriptEnds(*rig, Screen::showLabelsDirectory);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (countIn(readBytes(target)) != n) state.SkipWithError("nothing was deleted");
    }
}
void BM_DeleteFirst(benchmark::State& state) { deleteOne(state, 1, true); }
BENCHMARK(BM_DeleteFirst)->Arg(10000)->Arg(fullLibrary)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
void BM_DeleteLast(benchmark::State& state) { deleteOne(state, -1, true); }
BENCHMARK(BM_DeleteLast)->Arg(fullLibrary)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
// The same behind a symbolic link, where the records are shifted in place one synced write at a time.
void BM_DeleteFirstInPlace(benchmark::State& state) { deleteOne(state, 1, false); }
BENCHMARK(BM_DeleteFirstInPlace)
    ->Arg(10000)
    ->Arg(fullLibrary)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The replacement of a full library's file alone: written, synced, renamed, directory synced.
void BM_ReplaceFullFile(benchmark::State& state) {
    TempDir dir;
    const auto path = dir.path() / "STKRWRIT.LBS";
    putOnDisk(path, libraryOfSize(fullLibrary));
    const Bytes bytes = libraryOfSize(fullLibrary);
    SystemCalls calls;
    for (auto _ : state)
        if (!replaceFile(calls, path, bytes)) state.SkipWithError("not replaced");
}
BENCHMARK(BM_ReplaceFullFile)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sw::test

BENCHMARK_MAIN();
