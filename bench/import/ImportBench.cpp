// The import window's hot paths: a text file of 100,000 lines (the row cap) of five fields read into
// the raw grid, and all of its cells copied into a target grid of five text lines.

#include "import/CopyCellRange.h"
#include "import/TextReader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const fs::path& TagFile() {
    static const fs::path file = [] {
        const fs::path path = fs::temp_directory_path() / "norvane-import-bench.txt";
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < Import::MaxRows; ++i)
            out << "=A" << i << ";-X" << i << ";Motor " << i << ";400 V;Pos. " << i % 97 << "\r\n";
        return path;
    }();
    return file;
}

Import::TextOptions Semicolons() {
    Import::TextOptions options;
    options.semicolon = true;
    return options;
}

void ReadIntoRawGrid(benchmark::State& state) {
    const fs::path& file = TagFile();
    for (auto _ : state) {
        Import::ImportGrid raw;
        Import::GridRowSink sink(raw);
        const Import::ReadResult result = Import::ReadTextFile(file, Semicolons(), {1252, 1252}, sink);
        if (!result.Ok() || raw.Rows() != Import::MaxRows + 1 || raw.Columns() != 6)
            state.SkipWithError("the file was not read whole");
        benchmark::DoNotOptimize(raw);
    }
}
BENCHMARK(ReadIntoRawGrid)->Unit(benchmark::kMillisecond)->Iterations(5);

void CopyAllCells(benchmark::State& state) {
    Import::ImportGrid raw;
    Import::GridRowSink sink(raw);
    Import::ReadTextFile(TagFile(), Semicolons(), {1252, 1252}, sink);
    for (auto _ : state) {
        Import::ImportGrid target;
        target.SetColumns(6);
        Import::CopyCellRange(raw, {1, 1, raw.Rows() - 1, raw.Columns() - 1}, target, {},
                              {false, false, true});
        if (target.Rows() != Import::MaxRows + 2)
            state.SkipWithError("not every row was copied");
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(CopyAllCells)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
