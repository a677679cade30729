/*
 * Decides what a key does to a caption, a tab, a title or a menu item without touching a widget.
 * The results describe the change, and the caller carries it out.
 */
#include "shell/LanguageRules.h"

namespace Language {

namespace {

constexpr std::string_view kLabelPrefix = "lbl";
constexpr std::string_view kPopup = "popup";
constexpr std::string_view kMenu = "mnu";

// Check boxes and option buttons pass even with an empty key, so an empty key that the lookup does
// not find hides them.
bool IsTranslated(ControlKind kind, std::string_view key) {
    switch (kind) {
    case ControlKind::Label:
        return key.starts_with(kLabelPrefix);
    case ControlKind::CommandButton:
    case ControlKind::Frame:
        return !key.empty();
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        return true;
    case ControlKind::Other:
        break;
    }
    return false;
}

} // namespace

CaptionChange CaptionOf(ControlKind kind, std::string_view key, const KeyedTexts& captions) {
    using Action = CaptionChange::Action;
    // Must come before the lookup, or a plain label without a key would be hidden as missing.
    if (!IsTranslated(kind, key)) {
        return {};
    }
    std::string text;
    if (captions.Lookup(key, text)) {
        return {Action::SetText, std::move(text)};
    }
    return {kind == ControlKind::Frame ? Action::ClearCaption : Action::Hide, {}};
}

// Adds one entry per key, so entry i belongs to tab i. Keys "a", "", "b" with "b" missing give a
// text, two nullopt and hide set.
TabsChange TabsOf(const std::vector<std::string>& keys, const KeyedTexts& captions) {
    TabsChange change;
    for (const std::string& key : keys) {
        std::string text;
        if (key.empty()) {
            change.texts.emplace_back();
        } else if (captions.Lookup(key, text)) {
            change.texts.emplace_back(std::move(text));
        } else {
            change.texts.emplace_back();
            change.hide = true;
        }
    }
    return change;
}

std::optional<std::string> TextOf(std::string_view key, const KeyedTexts& texts) {
    std::string text;
    if (key.empty() || !texts.Lookup(key, text)) {
        return std::nullopt;
    }
    return text;
}

std::string MenuKey(std::string_view itemName) {
    std::string key;
    for (std::size_t at = 0; at < itemName.size();) {
        // The match is case-sensitive and may stand anywhere in the name.
        if (itemName.substr(at).starts_with(kPopup)) {
            key += kMenu;
            at += kPopup.size();
        } else {
            key += itemName[at++];
        }
    }
    return key;
}

} // namespace Language
