#pragma once
// The design of the main window's menus and application toolbar, as the window builds them: each
// menu a list of tokens in display order. "name(" opens a menu or submenu and ")" closes it; "-" is a
// separator line and "-name" one that carries a name; "name[]" is item 0 of a menu-item array.

#include <span>
#include <string_view>

namespace MainWindow {

std::span<const std::string_view> MenuBarDesign();
// The drawing area's context menu mnuPopup, and the tree's trvMenu.
std::span<const std::string_view> PopupMenuDesign();
std::span<const std::string_view> TreeMenuDesign();
// The 26 positions of tlbApplicationToolbar: button keys, "-" for a separator.
std::span<const std::string_view> ToolbarDesign();

enum class TokenKind { OpenMenu, CloseMenu, Separator, ArrayItem, Item };
struct Token {
    TokenKind kind;
    std::string_view name; // without its marks; empty for an unnamed separator and a closing mark
};
Token ReadToken(std::string_view token);

} // namespace MainWindow
