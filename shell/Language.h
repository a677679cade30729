#pragma once
// Language: which language the user interface runs in, and the record of that choice for the user.
//
// The languages are the rows of the table Languages of the language file, read by the data access
// (Collections::ReadLanguages) and handed in. Lookups in those rows compare texts without regard to
// letter case, as the language file's columns do. The per-user settings "StdLanguage" and
// "StdLanguageTable" (section "Settings") hold the choice; the machine setting "DefLanguage" names the
// language of a user without one. Nothing here shows a message: a source that yields nothing is passed
// over.
//
// The translation of windows is in LanguageWindow.h, the language menu in LanguageMenu.h.

#include "shell/ProgramGlobals.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Language {

// One row of Languages.
struct LanguageRow {
    std::string LanguageName; // the display name, the caption of its language menu entry
    std::string TableName;    // the name of its text table, the tag of its menu entry
    int32_t ID = 0;           // the Windows language identifier, such as 1033
};
using LanguageRows = std::vector<LanguageRow>;

inline constexpr int32_t kPrimaryLanguageMask = 0x3FF;
// The language taken when neither the settings nor the system language match a row.
inline constexpr int32_t kFallbackLanguageId = 1033;

struct LanguageChoice {
    std::string LanguageName;
    std::string LanguageTable;
    int32_t PrimaryLanguageId = 0;
};

// What the choice at start-up reads, in the order it asks.
struct ChoiceSources {
    std::string storedTable;    // the user setting "StdLanguageTable"
    std::string storedName;     // the user setting "StdLanguage"
    std::string machineDefault; // the machine setting "DefLanguage"
    int32_t systemLanguageId = 0;
};

// The stored table name, else the stored language name, else the machine default, else the system
// language (compared whole, language and sub-language), else the row with ID 1033. A source counts
// only when it leads to a row with a primary language; the last step takes what it finds, even
// nothing.
LanguageChoice ChooseLanguage(const LanguageRows& languages, const ChoiceSources& sources);

// Start-up's choice: reads the sources, sets LanguageName, LanguageTable and PrimaryLanguageId,
// writes "StdLanguage" and "StdLanguageTable" and loads Qt's own texts of the language (LanguageQt.h).
void SelectLanguage(const LanguageRows& languages, int32_t systemLanguageId);

// Makes the language of that name and table current, writes both settings and loads Qt's own texts
// of the language. The language menu's
// check mark is moved by Language::CheckLanguageEntries.
void ChangeLanguage(const std::string& languageName, const std::string& tableName,
                    const LanguageRows& languages);

// Sets QuickStartPath and ManualsPath: the machine values named by LanguageTable under
// "SOFTWARE\norvane\QuickStart" and "SOFTWARE\norvane\Manuals", else their values "English".
void FindDocumentPaths();

} // namespace Language
