// Project files of 30000 filled markings (one 300 x 100 label): writing the bytes, reading them,
// and the safe save to disk with its fsync calls.

#include "platform/files/SafeSave.h"
#include "projectfiles/ProjectFileFormat.h"
#include "tests/projectfiles/ProjectFixtures.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int32_t CodePage = 1252;

// Made at the first call and shared from then on, so the three benchmarks work on the same 300 x
// 100 = 30000 markings.
const ProjectRecord& Project() {
    static const ProjectRecord project = Fixtures::LargeProject(300, 100);
    return project;
}

// Written once from Project(). Reading and saving therefore start from identical bytes, and
// neither repeats the writing at each iteration.
const std::string& Bytes() {
    static const std::string bytes = [] {
        std::string reason;
        return *ProjectFile::Write(Project(), CodePage, reason);
    }();
    return bytes;
}

void BM_WriteProjectOf30000Markings(benchmark::State& state) {
    std::string reason;
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFile::Write(Project(), CodePage, reason));
    // The size comes from the shared bytes, asked for after the loop, so the extra write that may
    // make them is not timed. Reading counts the same size, which makes the two rates comparable.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes().size()));
}
BENCHMARK(BM_WriteProjectOf30000Markings)->Unit(benchmark::kMillisecond);

void BM_ReadProjectOf30000Markings(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFile::Read(Bytes(), CodePage));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes().size()));
}
BENCHMARK(BM_ReadProjectOf30000Markings)->Unit(benchmark::kMillisecond);

void BM_SafeSaveProjectOf30000Markings(benchmark::State& state) {
    // The process id keeps two runs at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("norvane-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string error;
    for (auto _ : state) {
        // The name stays the same, so from the second iteration on the save replaces an existing
        // file.
        if (!SafeSave::WriteFile(folder / "Large.mpr", Bytes(), error))
            state.SkipWithError(error.c_str());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SafeSaveProjectOf30000Markings)->Unit(benchmark::kMillisecond);

} // namespace
