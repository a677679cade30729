#pragma once
// The data files the build ships, for the tests of the operator's road: copies of the catalogue and
// the user file, and the English texts of the language file.

#include "data/CollectionsTexts.h"
#include "data/DataState.h"
#include "shell/ProgramGlobals.h"
#include "tests/model/ModelTestSupport.h"

#include <filesystem>
#include <memory>

inline std::unique_ptr<TemporaryDataFiles> OpenShippedDataFiles() {
    const std::filesystem::path bin = NORVANE_BIN_DIR;
    auto files = std::make_unique<TemporaryDataFiles>(
        TemporaryDataFiles::Copies{bin / "Norvane.mdb", bin / "User.mdb"});
    LanguageTable = "English";
    conLanguage.Open(bin / "Language.mdb", Db::OpenMode::ReadOnly);
    Collections::LoadCaptions();
    Collections::LoadMessageTexts();
    Collections::LoadOthers();
    conLanguage.Close();
    return files;
}
