// The stocks' catalogue as `stickerwrite stocks` and --stock read it: the label-template
// database's files made into stocks, beside the bare XML parse of the same files (the floor any
// reader of them stands on); the built-in stocks alone; the nearest names of an unknown one.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "stocks/Catalogue.h"

namespace {

const std::string database = "/usr/share/libglabels-3.0/templates";

std::vector<std::string> databaseFiles() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(database, error))
        if (entry.path().filename().string().ends_with(".xml")) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

void ParseDatabaseFilesOnly(benchmark::State& state) {
    const std::vector<std::string> files = databaseFiles();
    if (files.empty()) return state.SkipWithError("the label-template database is not installed");
    for (auto _ : state) {
        for (const std::string& file : files) {
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_file(file.c_str()));
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(ParseDatabaseFilesOnly)->Unit(benchmark::kMillisecond);

void CatalogueOfTheDatabase(benchmark::State& state) {
    if (databaseFiles().empty()) return state.SkipWithError("the label-template database is not installed");
    std::size_t stocks = 0;
    for (auto _ : state) {
        sw::stocks::Catalogue catalogue({database, {}});
        stocks = catalogue.list().size();
        benchmark::DoNotOptimize(stocks);
    }
    state.counters["stocks"] = static_cast<double>(stocks);
}
BENCHMARK(CatalogueOfTheDatabase)->Unit(benchmark::kMillisecond);

void CatalogueBuiltInOnly(benchmark::State& state) {
    for (auto _ : state) {
        sw::stocks::Catalogue catalogue({});
        benchmark::DoNotOptimize(catalogue.list().size());
    }
}
BENCHMARK(CatalogueBuiltInOnly)->Unit(benchmark::kMicrosecond);

void ClosestNamesInTheDatabase(benchmark::State& state) {
    if (databaseFiles().empty()) return state.SkipWithError("the label-template database is not installed");
    sw::stocks::Catalogue catalogue({database, {}});
    for (auto _ : state) benchmark::DoNotOptimize(catalogue.closest("Avery 5106"));
}
BENCHMARK(ClosestNamesInTheDatabase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
