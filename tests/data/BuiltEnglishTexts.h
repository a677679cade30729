#pragma once
// The program's texts from the built language file beside the program: captions, message texts and
// other texts of one language table ("English", "German"), as start-up loads them. LanguageTable
// stays that table until the test clears it.

#include "data/CollectionsTexts.h"
#include "data/Connections.h"
#include "shell/ProgramGlobals.h"

#include <filesystem>
#include <string>

inline void LoadBuiltTexts(const std::string& table) {
    LanguageTable = table;
    conLanguage.Open(std::filesystem::path(NORVANE_BIN_DIR) / "Language.mdb", Db::OpenMode::ReadOnly);
    Collections::LoadCaptions();
    Collections::LoadMessageTexts();
    Collections::LoadOthers();
    conLanguage.Close();
}

inline void LoadBuiltEnglishTexts() {
    LoadBuiltTexts("English");
}
