#pragma once
// Fonts and windows: which shared font object each control of a window gets when the window loads,
// by the window's and the controls' object names.

#include "shell/Fonts.h"

class QWidget;

namespace Fonts {

// A control's kind in the table is the role it plays: the value of this property ("ListBox",
// "ListView" or "TreeView") where a window sets it, else for an item view the prefix of its name
// ("lst", "lvw", "trv"), else its class.
inline constexpr char kControlKindProperty[] = "controlKind";

// Gives the controls of the window (found by its objectName) their shared fonts; a window that is not
// in the table keeps its fonts. Controls without an objectName (the insides of Qt's own widgets)
// are passed over. Every failure is skipped.
void InitFormFonts(QWidget& form);

// Gives the control the shared font and keeps it following later changes of that object
// (RefreshFontHolders, which the first control installs as the font change handler).
void ApplySharedFont(QWidget& control, const UserInterfaceFont& font);
// Gives every live control that holds the object its font again.
void RefreshFontHolders(const UserInterfaceFont& font);

} // namespace Fonts
