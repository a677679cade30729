// Start-up's data work: opening the five data files, and bringing a release 5.0 user file to the
// current schema.

#include "data/DBUpdate.h"
#include "data/DataState.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Times two pieces of start-up work on the global connections: opening and closing the installed
// data files, and updating an old user file. Each iteration closes what it opened, so the next one
// starts from closed connections.
const fs::path BinDir = NORVANE_BIN_DIR;

void OpenFiveDataFiles(benchmark::State& state) {
    for (auto _ : state) {
        conDatabase.Open(BinDir / "Norvane.mdb", Db::OpenMode::ReadOnly);
        conDevices.Open(BinDir / "Devices.mdb", Db::OpenMode::ReadOnly);
        conLanguage.Open(BinDir / "Language.mdb", Db::OpenMode::ReadOnly);
        conManufacturer.Open(BinDir / "Manufacturer.mdb", Db::OpenMode::ReadOnly);
        conUser.Open(BinDir / "User.mdb", Db::OpenMode::ReadWrite);
        for (Db::Connection* con : {&conDatabase, &conDevices, &conLanguage, &conManufacturer, &conUser})
            con->Close();
    }
}
BENCHMARK(OpenFiveDataFiles)->Unit(benchmark::kMicrosecond);

void UpdateOldUserFile(benchmark::State& state) {
    // mkdtemp replaces the six X in place, so pattern holds the real folder name afterwards and is
    // used for the file path and the removal.
    std::string pattern = (fs::temp_directory_path() / "norvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path file = fs::path(pattern) / "User.mdb";
    for (auto _ : state) {
        // The update changes the file, so every iteration needs a fresh copy of the old one;
        // otherwise only the first would measure an update. The copying is kept out of the time.
        state.PauseTiming();
        fs::copy_file(NORVANE_USER_FIXTURE_5_0_0000, file, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        conUser.Open(file, Db::OpenMode::ReadWrite);
        DBUpdate::UpdateDatabase();
        conUser.Close();
    }
    fs::remove_all(pattern);
}
BENCHMARK(UpdateOldUserFile)->Unit(benchmark::kMillisecond);

} // namespace
