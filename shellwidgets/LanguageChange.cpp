/*
 * Runs the language change as one fixed sequence: the callbacks in steps reload the data between
 * opening and closing the connection, and only then is the window translated from it.
 */
#include "shellwidgets/LanguageChange.h"

#include "shell/LanguageRules.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shellwidgets/LanguageMenu.h"
#include "shellwidgets/LanguageWindow.h"

#include <QAction>
#include <QWidget>

namespace Language {

namespace {

// The mirror items show one text under both names.
void SetMirrorCaptions(QWidget& mainWindow) {
    const auto caption = TextOf("mnuMirrorChars", Captions);
    if (!caption) {
        return;
    }
    for (const char* name : {"mnuMirrorChars", "popupMirrorChars"}) {
        if (auto* item = mainWindow.findChild<QAction*>(QLatin1String(name))) {
            item->setText(QString::fromStdString(*caption));
        }
    }
}

} // namespace

bool PickLanguage(QWidget& mainWindow, const QAction& entry, const LanguageChangeSteps& steps) {
    const std::string name = EntryCaption(entry);
    if (name == LanguageName) {
        return false;
    }
    // Every step must hold a function, since calling an empty std::function throws.
    steps.OpenConnectionLanguage();
    ChangeLanguage(name, EntryTag(entry), steps.ReadLanguages());
    // Besides moving the check mark, this puts the matching entry's tag into LanguageTable, here
    // before the four loads.
    CheckLanguageEntries(mainWindow);
    steps.LoadCaptions();
    steps.LoadMessageTexts();
    steps.LoadOthers();
    steps.LoadToolTipTexts();
    steps.CloseConnectionLanguage();
    SetMenuCaptions(mainWindow);
    // Follows SetMenuCaptions, so that the shared text replaces whatever either item got there.
    SetMirrorCaptions(mainWindow);
    LoadMainMenuCaptions(mainWindow);
    SetToolTips(mainWindow);
    LoadFormatBarTexts(mainWindow);
    GetDocumentPaths(mainWindow);
    return true;
}

} // namespace Language
