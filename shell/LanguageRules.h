#pragma once
// The rules by which windows, menus and tool tips take the texts of the current language, as plain
// functions over a text collection. LanguageWindow.cpp applies them to Qt widgets.
//
// A translatable text in a window's design is a key, not a word. Qt widgets keep no design-time
// caption of their own, so a window sets the key of a control (and of itself, for its title, and of
// a tab page, for its tab) as the dynamic property kDesignCaptionProperty, with SetDesignCaption
// (LanguageWindow.h). A control without that property has its current caption as key.

#include "shell/Texts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Language {

// The dynamic property holding a control's design-time caption, the key of its text.
inline constexpr const char* kDesignCaptionProperty = "designCaption";

// The kinds of control whose caption is translated; every other kind is left alone.
enum class ControlKind { Label, CommandButton, CheckBox, OptionButton, Frame, Other };

// What happens to one control's caption.
struct CaptionChange {
    enum class Action { Keep, SetText, Hide, ClearCaption };
    Action action = Action::Keep;
    std::string text; // for SetText
};

// A label is translated when its key begins with "lbl", a command button and a frame when the key is
// not empty, a check box and an option button always. A missing key hides the control, or empties a
// frame's caption (the frame stays visible).
CaptionChange CaptionOf(ControlKind kind, std::string_view key, const KeyedTexts& captions);

// The tabs of a tab control: the text of each tab whose key is not empty (nullopt keeps a tab's
// caption), and whether a missing key hides the whole control. Every tab with a text is still set.
struct TabsChange {
    std::vector<std::optional<std::string>> texts;
    bool hide = false;
};
TabsChange TabsOf(const std::vector<std::string>& keys, const KeyedTexts& captions);

// A window title or menu caption: the text of the key, or nullopt (keep the designed one) when the
// key is empty or missing.
std::optional<std::string> TextOf(std::string_view key, const KeyedTexts& texts);

// The key of a menu item: its name with every "popup" read as "mnu" (popupCopyPicture -> mnuCopyPicture).
std::string MenuKey(std::string_view itemName);

// The caption of a menu separator, which no lookup touches.
inline constexpr std::string_view kSeparatorCaption = "-";

} // namespace Language
