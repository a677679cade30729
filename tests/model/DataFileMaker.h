#pragma once
// Data files for tests and benchmarks, made from the schemas under resources/sql and seed SQL files.

#include <filesystem>
#include <vector>

namespace DataFileMaker {

// A new folder below the temporary directory.
std::filesystem::path MakeTemporaryFolder();
// Creates the SQLite file and runs the SQL files on it in order; throws std::runtime_error.
void MakeDataFile(const std::filesystem::path& file, const std::vector<std::filesystem::path>& sqlFiles);
// The catalogue and user files "Norvane.mdb" and "User.mdb" in the folder: each file's schemas, then
// the seeds.
void MakeCatalogueAndUserFiles(const std::filesystem::path& folder,
                               const std::vector<std::filesystem::path>& catalogueSeeds,
                               const std::vector<std::filesystem::path>& userSeeds);

} // namespace DataFileMaker
