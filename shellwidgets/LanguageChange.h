#pragma once
// The change of the user-interface language at run time, started from an entry of the main
// window's language menu. Only the main window is translated again; every other window takes the
// new language the next time it loads.

#include "shell/Language.h"

#include <functional>

class QAction;
class QWidget;

namespace Language {

// What the change needs of the data access, filled by the main window from DatabaseConnections and
// Collections.
struct LanguageChangeSteps {
    std::function<void()> OpenConnectionLanguage;
    std::function<LanguageRows()> ReadLanguages;
    std::function<void()> LoadCaptions;
    std::function<void()> LoadMessageTexts;
    std::function<void()> LoadOthers;
    std::function<void()> LoadToolTipTexts;
    std::function<void()> CloseConnectionLanguage;
};

// The operator picked the entry. Nothing happens, and the result is false, when its caption is the
// current language. Otherwise: the language connection is opened, the entry's language made current
// (both settings written, the check mark moved), the four text collections loaded again and the
// connection closed; then the main window's menus, mnuMirrorChars and popupMirrorChars, the paste
// button's drop-down entries, tool tips and format-toolbar texts are translated again and the document
// paths renewed. The main window then
// empties the undo history and renews its tree, view and menu state itself.
bool PickLanguage(QWidget& mainWindow, const QAction& entry, const LanguageChangeSteps& steps);

} // namespace Language
