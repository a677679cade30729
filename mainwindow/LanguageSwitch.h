#pragma once
// The change of the user-interface language from an entry of mnuLanguages, made safe: the four text
// collections are loaded into fresh ones and taken only when all four have loaded. A language file
// that cannot be opened or a text table that cannot be read shows one error box, and the old
// language, its texts and its settings stay; the program never ends over it.

class QAction;
class QWidget;

namespace MainWindow {

// True when the entry's language is now current and the window's menus, tool tips and format-bar
// texts are translated; the caller then renews the rest of the window.
bool SwitchLanguage(QWidget& mainWindow, const QAction& entry);

} // namespace MainWindow
