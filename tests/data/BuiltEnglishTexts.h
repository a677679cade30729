#pragma once
// The program's English texts from the built language file beside the program: captions, message
// texts and other texts, as start-up loads them. LanguageTable stays "English" until the test clears
// it.

#include "data/CollectionsTexts.h"
#include "data/Connections.h"
#include "shell/ProgramGlobals.h"

#include <filesystem>

inline void LoadBuiltEnglishTexts() {
    LanguageTable = "English";
    conLanguage.Open(std::filesystem::path(NORVANE_BIN_DIR) / "Language.mdb", Db::OpenMode::ReadOnly);
    Collections::LoadCaptions();
    Collections::LoadMessageTexts();
    Collections::LoadOthers();
    conLanguage.Close();
}
