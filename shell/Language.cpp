/*
 * Decides the program's language at start-up, switches it later, and finds the document paths that
 * belong to it. SelectLanguage gathers the stored and machine settings, lets ChooseLanguage weigh
 * them against the language rows, then sets the global language values, stores the choice and
 * switches the Qt translation. ChangeLanguage does the same for a choice already made.
 * FindDocumentPaths reads the global table name, so it comes after the language is set.
 */
#include "shell/Language.h"

#include "platform/registry/FoldedName.h"
#include "platform/settings/UserSettings.h"
#include "shell/LanguageQt.h"
#include "shell/ProgramGlobals.h"
#include "shell/Win32Api.h"

#include <algorithm>

namespace Language {

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kStoredName = "StdLanguage";
constexpr std::string_view kStoredTable = "StdLanguageTable";
constexpr std::string_view kMachineDefault = "DefLanguage";
// The document value taken for every language without one of its own.
constexpr std::string_view kDocumentFallback = "English";

// The first row the test accepts, or nullptr.
template <class Test> const LanguageRow* FirstRow(const LanguageRows& languages, Test test) {
    const auto found = std::find_if(languages.begin(), languages.end(), test);
    return found == languages.end() ? nullptr : &*found;
}

// Names are compared with Registry::EqualsFolded rather than byte by byte, and the first match
// wins.
const LanguageRow* RowOfName(const LanguageRows& languages, std::string_view name) {
    return FirstRow(languages,
                    [&](const LanguageRow& row) { return Registry::EqualsFolded(row.LanguageName, name); });
}

const LanguageRow* RowOfTable(const LanguageRows& languages, std::string_view table) {
    return FirstRow(languages,
                    [&](const LanguageRow& row) { return Registry::EqualsFolded(row.TableName, table); });
}

const LanguageRow* RowOfId(const LanguageRows& languages, int32_t id) {
    return FirstRow(languages, [&](const LanguageRow& row) { return row.ID == id; });
}

std::string NameOf(const LanguageRow* row) {
    return row != nullptr ? row->LanguageName : std::string();
}

std::string TableOf(const LanguageRow* row) {
    return row != nullptr ? row->TableName : std::string();
}

// The result 0 means no usable language; ChooseLanguage relies on it to pass over a stored choice.
int32_t PrimaryIdOf(const LanguageRow* row) {
    return row != nullptr ? row->ID & kPrimaryLanguageMask : 0;
}

void StoreChoice(const std::string& languageName, const std::string& tableName) {
    Settings::SaveSetting(kSection, kStoredName, languageName);
    Settings::SaveSetting(kSection, kStoredTable, tableName);
}

// The value is named after the current language table; when it cannot be read, the "English" value
// of the same key is tried.
std::string DocumentPath(std::string_view subkey) {
    const std::string key = Win32Api::ProgramKey() + "\\" + std::string(subkey);
    std::string path;
    if (!Win32Api::GetKeyValue(key, LanguageTable, path)) {
        Win32Api::GetKeyValue(key, kDocumentFallback, path);
    }
    return path;
}

} // namespace

// Tries the stored table, the stored name, the machine default, the system language and the
// fallback language, in that order. The stored choices count only if they lead to a primary
// language other than 0.
LanguageChoice ChooseLanguage(const LanguageRows& languages, const ChoiceSources& sources) {
    if (!sources.storedTable.empty()) {
        const std::string name = NameOf(RowOfTable(languages, sources.storedTable));
        // The id comes from the first row with that name, which need not be the row the table was
        // found in. An unknown table gives an empty name, and normally 0 here.
        const int32_t primary = PrimaryIdOf(RowOfName(languages, name));
        if (primary != 0) {
            return {name, sources.storedTable, primary};
        }
    }
    if (!sources.storedName.empty()) {
        const LanguageRow* row = RowOfName(languages, sources.storedName);
        if (PrimaryIdOf(row) != 0) {
            // The name is returned as it was stored, even if the row spells it differently.
            return {sources.storedName, TableOf(row), PrimaryIdOf(row)};
        }
    }
    std::string name = sources.machineDefault;
    // A machine default that is set is not checked against the rows: an unknown one still blocks
    // the system language and ends with an empty table and id 0.
    if (name.empty()) {
        name = NameOf(RowOfId(languages, sources.systemLanguageId));
        if (name.empty()) {
            name = NameOf(RowOfId(languages, kFallbackLanguageId));
        }
    }
    const LanguageRow* row = RowOfName(languages, name);
    return {name, TableOf(row), PrimaryIdOf(row)};
}

void SelectLanguage(const LanguageRows& languages, int32_t systemLanguageId) {
    ChoiceSources sources;
    sources.storedTable = Settings::GetSetting(kSection, kStoredTable);
    sources.storedName = Settings::GetSetting(kSection, kStoredName);
    sources.machineDefault = Win32Api::GetProgramValue(kMachineDefault);
    sources.systemLanguageId = systemLanguageId;
    const LanguageChoice choice = ChooseLanguage(languages, sources);
    LanguageName = choice.LanguageName;
    LanguageTable = choice.LanguageTable;
    PrimaryLanguageId = choice.PrimaryLanguageId;
    // Stored even when it came from a default, so the next start finds a known language here
    // before it looks at the machine default.
    StoreChoice(choice.LanguageName, choice.LanguageTable);
    UseQtTranslation(PrimaryLanguageId);
}

void ChangeLanguage(const std::string& languageName, const std::string& tableName,
                    const LanguageRows& languages) {
    LanguageName = languageName;
    LanguageTable = tableName;
    // Looked up by table, not by name; a table without a row gives 0, but name and table are still
    // set and stored.
    PrimaryLanguageId = PrimaryIdOf(RowOfTable(languages, tableName));
    StoreChoice(languageName, tableName);
    UseQtTranslation(PrimaryLanguageId);
}

// The paths follow LanguageTable as it is now; a later ChangeLanguage does not update them, so
// this is called again for the new language.
void FindDocumentPaths() {
    QuickStartPath = DocumentPath("QuickStart");
    ManualsPath = DocumentPath("Manuals");
}

} // namespace Language
