/*
 * Keeps the language entries in step with the rows read and with the current language. The menu
 * itself is the only store of entries: ShowLanguages and CheckLanguageEntries each find it anew by
 * the designed entry, so no pointer is held between calls. The first fills the entries by
 * position, the second matches them by caption.
 */
#include "shellwidgets/LanguageMenu.h"

#include "shell/ProgramGlobals.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <vector>

namespace Language {

namespace {

bool IsEntry(const QAction& action) {
    return action.objectName() == QLatin1String(kLanguageEntryName.data(), kLanguageEntryName.size());
}

// The menu that holds the designed entry, or nullptr.
QMenu* EntryMenu(QWidget& mainWindow) {
    for (QMenu* menu : mainWindow.findChildren<QMenu*>()) {
        const QList<QAction*> actions = menu->actions();
        if (std::any_of(actions.begin(), actions.end(), [](const QAction* a) { return IsEntry(*a); })) {
            return menu;
        }
    }
    return nullptr;
}

std::vector<QAction*> EntriesOf(const QMenu& menu) {
    std::vector<QAction*> entries;
    for (QAction* action : menu.actions()) {
        if (IsEntry(*action)) {
            entries.push_back(action);
        }
    }
    return entries;
}

// A new entry right after the last one.
QAction* AddEntry(QMenu& menu, const QAction& last) {
    const QList<QAction*> actions = menu.actions();
    // With last at index 1 of three actions, the new entry goes before index 2. With last at the
    // end there is no action to go before, and a null one makes insertAction append.
    const qsizetype after = actions.indexOf(&last) + 1;
    auto* entry = new QAction(&menu);
    entry->setObjectName(QLatin1String(kLanguageEntryName.data(), kLanguageEntryName.size()));
    menu.insertAction(after < actions.size() ? actions[after] : nullptr, entry);
    return entry;
}

void Fill(QAction& entry, const LanguageRow& row) {
    entry.setText(QString::fromStdString(row.LanguageName));
    entry.setData(QString::fromStdString(row.TableName));
    entry.setCheckable(true);
    entry.setChecked(row.TableName == LanguageTable);
}

} // namespace

void ShowLanguages(QWidget& mainWindow, const LanguageRows& languages) {
    QMenu* menu = EntryMenu(mainWindow);
    if (menu == nullptr) {
        return;
    }
    std::vector<QAction*> entries = EntriesOf(*menu);
    for (std::size_t n = 0; n < languages.size(); ++n) {
        if (n == entries.size()) {
            // back() is valid because EntryMenu returns only a menu that holds at least one entry.
            entries.push_back(AddEntry(*menu, *entries.back()));
        }
        Fill(*entries[n], languages[n]);
    }
}

void CheckLanguageEntries(QWidget& mainWindow) {
    QMenu* menu = EntryMenu(mainWindow);
    if (menu == nullptr) {
        return;
    }
    for (QAction* entry : EntriesOf(*menu)) {
        const bool current = EntryCaption(*entry) == LanguageName;
        // Set on every entry, since a click on a checkable action has already toggled that one's
        // mark.
        entry->setChecked(current);
        // Without a matching caption LanguageTable keeps its value.
        if (current) {
            LanguageTable = EntryTag(*entry);
        }
    }
}

std::string EntryCaption(const QAction& entry) {
    return entry.text().toStdString();
}

std::string EntryTag(const QAction& entry) {
    return entry.data().toString().toStdString();
}

} // namespace Language
