// datafilebuilder: makes one data file from SQL scripts and language text tables.
//
//   datafilebuilder --output <file> [--texts <table.txt>]... <script.sql>...
//
// The scripts run in the order given, then the text tables are loaded (see TextTable.h). Exit code 0
// when the file was built, 1 when building failed (the reason with file and line on stderr), 2 for a
// wrong command line.

#include "tools/datafilebuilder/BuildError.h"
#include "tools/datafilebuilder/DataFile.h"

#include <cstring>
#include <filesystem>
#include <iostream>

namespace {

constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

int Usage() {
    std::cerr << "usage: datafilebuilder --output <file> [--texts <table.txt>]... <script.sql>...\n";
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    DataFileBuilder::DataFileRecipe recipe;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--output") == 0 && hasValue) {
            recipe.Output = argv[++i];
        } else if (std::strcmp(argv[i], "--texts") == 0 && hasValue) {
            recipe.TextTables.emplace_back(argv[++i]);
        } else if (argv[i][0] == '-') {
            return Usage();
        } else {
            recipe.Scripts.emplace_back(argv[i]);
        }
    }
    if (recipe.Output.empty() || recipe.Scripts.empty()) {
        return Usage();
    }
    try {
        DataFileBuilder::BuildDataFile(recipe);
    } catch (const DataFileBuilder::BuildError& error) {
        std::cerr << "datafilebuilder: " << error.what() << "\n";
        return ExitFailed;
    } catch (const std::exception& error) {
        std::cerr << "datafilebuilder: " << recipe.Output.string() << ": " << error.what() << "\n";
        return ExitFailed;
    }
    return 0;
}
