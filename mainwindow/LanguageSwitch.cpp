#include "mainwindow/LanguageSwitch.h"

#include "data/CollectionsTexts.h"
#include "data/DataState.h"
#include "data/DatabaseConnections.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramEnd.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shell/Win32Api.h"
#include "shellwidgets/LanguageChange.h"
#include "shellwidgets/LanguageMenu.h"

#include <array>

namespace MainWindow {

namespace {

// A loader already showed its error box; the change is only undone.
struct LoadFailed {};

// The four collections of the new language while they load.
struct FreshTexts {
    std::array<KeyedTexts, 4> texts;
    bool loaded = true;

    // After the first failure the others are not tried: one error box says why.
    void Load(Collections::TextColumn column) {
        if (loaded)
            loaded = Collections::LoadTextsInto(texts[static_cast<size_t>(column)], column);
    }
    // Takes the new texts, or reports that one did not load.
    void TakeOrFail() {
        if (!loaded)
            throw LoadFailed{};
        Captions = std::move(texts[0]);
        MessageTexts = std::move(texts[1]);
        Others = std::move(texts[2]);
        ToolTipTexts = std::move(texts[3]);
    }
};

// Opens the language file without ending the program: a missing setting is an error of its own, and a
// file that cannot be opened has shown its error box.
void OpenLanguageFile() {
    if (Win32Api::GetProgramValue("conLanguage").empty())
        throw AppError(ErrFileNotFound, "The machine setting conLanguage is missing.");
    try {
        DatabaseConnections::OpenConnectionLanguage();
    } catch (const ProgramEnd&) {
        throw LoadFailed{};
    }
}

} // namespace

bool SwitchLanguage(QWidget& mainWindow, const QAction& entry) {
    const std::string oldName = LanguageName;
    const std::string oldTable = LanguageTable;
    FreshTexts fresh;
    Language::LanguageChangeSteps steps;
    steps.OpenConnectionLanguage = OpenLanguageFile;
    Language::LanguageRows languages;
    steps.ReadLanguages = [&] {
        languages = Collections::ReadLanguages();
        return languages;
    };
    steps.LoadCaptions = [&] { fresh.Load(Collections::TextColumn::Caption); };
    steps.LoadMessageTexts = [&] { fresh.Load(Collections::TextColumn::MessageText); };
    steps.LoadOthers = [&] { fresh.Load(Collections::TextColumn::Other); };
    steps.LoadToolTipTexts = [&] { fresh.Load(Collections::TextColumn::ToolTipText); };
    steps.CloseConnectionLanguage = [&] {
        DatabaseConnections::CloseConnectionLanguage();
        fresh.TakeOrFail();
    };
    bool changed = false;
    const auto restore = [&] {
        DatabaseConnections::CloseConnectionLanguage();
        if (LanguageName != oldName || LanguageTable != oldTable) {
            Messages::IgnoreErrors([&] {
                Language::ChangeLanguage(oldName, oldTable, languages);
                Language::CheckLanguageEntries(mainWindow);
            });
        }
    };
    try {
        Messages::Guard("frmQuillenstrand.mnuLanguages_Click", [&] {
            try {
                changed = Language::PickLanguage(mainWindow, entry, steps);
            } catch (...) {
                restore();
                throw;
            }
        });
    } catch (const LoadFailed&) {
        return false;
    }
    return changed;
}

} // namespace MainWindow
