/*
 * Gives import tests their own writable copy of the built catalogue, altered by the statements
 * they pass, so that the built file stays as it was.
 */
#include "tests/import/CatalogueCopy.h"

#include "data/DataState.h"

namespace ImportTesting {

namespace {

namespace fs = std::filesystem;
const fs::path BinDir = NORVANE_BIN_DIR;

} // namespace

bool DataFilesBuilt() {
    return fs::exists(BinDir / "Norvane.mdb") && fs::exists(BinDir / "User.mdb");
}

std::unique_ptr<TemporaryDataFiles> CatalogueCopyWith(const fs::path& folder,
                                                      const std::vector<std::string>& statements) {
    // Throws if the folder already holds a catalogue, so each call needs a fresh folder.
    fs::copy_file(BinDir / "Norvane.mdb", folder / "Norvane.mdb");
    {
        // The connection is closed and gone before the data files are opened on the copy.
        Db::Connection catalogue;
        catalogue.Open(folder / "Norvane.mdb", Db::OpenMode::ReadWrite);
        for (const std::string& statement : statements)
            catalogue.Execute(statement);
        catalogue.Close();
    }
    return std::make_unique<TemporaryDataFiles>(
        TemporaryDataFiles::Copies{folder / "Norvane.mdb", BinDir / "User.mdb"});
}

} // namespace ImportTesting
