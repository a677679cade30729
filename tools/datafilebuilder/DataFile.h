#pragma once
// Builds one data file from SQL scripts and language text tables.

#include <filesystem>
#include <vector>

namespace DataFileBuilder {

struct DataFileRecipe {
    std::filesystem::path Output;
    std::vector<std::filesystem::path> Scripts;    // run in this order
    std::vector<std::filesystem::path> TextTables; // loaded after the scripts
};

// Runs the scripts and loads the text tables in one transaction with foreign keys enforced, then
// requires PRAGMA integrity_check to answer "ok" and PRAGMA foreign_key_check to find nothing.
// The file is written under a temporary name beside the output and renamed over it only when every
// step passed; after a failure neither the temporary file nor an older output is left. Throws
// BuildError.
void BuildDataFile(const DataFileRecipe& recipe);

} // namespace DataFileBuilder
