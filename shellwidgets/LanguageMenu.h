#pragma once
// The main window's language menu: one entry per row of Languages, captioned with the language's
// name, tagged with its table name, the current language checked.
//
// The entries are the menu-item array mnuLanguages: QActions named "mnuLanguages" in one QMenu, the
// first of them part of the window's design; the caption is the action's text, the tag its data, the
// check mark its checked state. The entries carry the array's name, so Language::SetMenuCaptions
// looks them up under "mnuLanguages", a key the language tables never hold: they keep their names.

#include "shell/Language.h"

#include <string>
#include <string_view>

class QAction;
class QWidget;

namespace Language {

inline constexpr std::string_view kLanguageEntryName = "mnuLanguages";

// Fills the entries from the rows (ordered by LanguageName), creating each entry after the first just
// before it is filled; checks the one whose tag equals LanguageTable. Without rows the menu keeps its
// single designed entry; a window without the entry is passed over. Run once, by the main window's load.
void ShowLanguages(QWidget& mainWindow, const LanguageRows& languages);

// Checks the entry whose caption equals LanguageName, and makes its tag LanguageTable; unchecks the
// others.
void CheckLanguageEntries(QWidget& mainWindow);

// The caption (language name) and the tag (table name) of an entry.
std::string EntryCaption(const QAction& entry);
std::string EntryTag(const QAction& entry);

} // namespace Language
