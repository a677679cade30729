#pragma once
// The translation of a window into the current language (Captions and ToolTipTexts). Failed lookups
// are never reported: a text stays as designed, except that SetCaptions hides or empties what it
// cannot translate (LanguageRules.h). A control named here that a window lacks is passed over.
//
// How windows carry their keys:
// - controls take part by their objectName (Qt's own unnamed or "qt_" children are passed over); the
//   key of a caption is the dynamic property "designCaption" (SetDesignCaption), else the caption;
// - labels are QLabel, command buttons QPushButton, check boxes QCheckBox, option buttons
//   QRadioButton, frames QGroupBox, tab controls QTabWidget (the key of a tab is the property of its
//   page, else the tab's text);
// - menus are QMenu children of the window, a menu's key its objectName (its title), an item's key
//   its QAction's objectName; separators are separator actions or carry the caption "-";
// - toolbars are found by name (tlbApplicationToolbar, tlbFormToolbar); a button is a QAction of the
//   toolbar, its key the action's objectName.

#include <array>
#include <string_view>

class QObject;
class QWidget;

namespace Language {

// The window names the translation tests for.
inline constexpr std::string_view kMainWindowName = "frmQuillenstrand";
inline constexpr std::string_view kMarkingWindowName = "frmMarking";
// The format controls whose tool tips are keyed by their names, and the main window's own one.
inline constexpr std::array<std::string_view, 6> kFormatBarControls = {
    "cmbFontName", "cmbFontHeight", "cmbFontWidth", "txtMargin", "cmbLine", "cmbLineDistance"};
inline constexpr std::string_view kNoOfTagsControl = "cmbNoOfTags";
// The keys of the paste button's two drop-down entries, in their order.
inline constexpr std::array<std::string_view, 2> kPasteEntryKeys = {"mnuPasteFromClipboard",
                                                                    "mnuInsertWithParameter"};

// Gives a control (or a window, or a tab page) the key of its caption.
void SetDesignCaption(QObject& control, std::string_view key);

// Title and controls of a window from Captions. Run once per load of every window but the main window.
void SetCaptions(QWidget& window);
// Every menu and menu item of the window from Captions, keyed by name ("popup" read as "mnu").
// Harmless to run again.
void SetMenuCaptions(QWidget& window);
// Tool tips of the toolbar buttons from ToolTipTexts by key: tlbApplicationToolbar on the main
// window, tlbFormToolbar on every window.
void SetToolTips(QWidget& window);
// The format controls of the main and the marking window: their tool tips by control name; on the
// main window also the text of txtNoOfTags and the tool tip of cmbNoOfTags.
void LoadFormatBarTexts(QWidget& window);
// The two drop-down entries of the main window's paste button (key "btnPaste").
void LoadMainMenuCaptions(QWidget& window);
// Sets QuickStartPath and ManualsPath and shows the main window's items mnuQuickStart, mnuManual and
// mnuHelpSeparator when there is something to open.
void GetDocumentPaths(QWidget& mainWindow);

} // namespace Language
