#pragma once
// The main window's commands: one row per command with the items that reach it on each surface (menu
// bar, the drawing area's context menu mnuPopup, the application toolbar and its paste drop-down,
// the tree's context menu trvMenu) and its one handler. Every handler runs under the window's error
// boundary, located "frmQuillenstrand.<handler>".

#include "mainwindow/CommandHost.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace MainWindow {

using Handler = void (*)(CommandHost& host, int32_t index);

struct CommandRow {
    std::string_view menuItem;    // "mnu..." (an array's name for array items); empty: none
    std::string_view contextItem; // "popup..."
    std::string_view toolbarKey;  // "btn..."
    std::string_view dropDownKey; // an entry of the paste button's drop-down
    std::string_view treeItem;    // "trvMenu..."
    std::string_view handlerName;
    Handler handler;
    bool silent = false; // errors end the command without a message
};

std::span<const CommandRow> Commands();

// The row whose item of any surface has the name (exact comparison), or nullptr.
const CommandRow* FindCommand(std::string_view itemName);
// The row of a toolbar button's key, or nullptr (the key "btnHelp" and unknown keys have none).
const CommandRow* FindToolbarCommand(std::string_view key);
const CommandRow* FindDropDownCommand(std::string_view key);

// Runs the row's handler with the item's index under its error boundary.
void RunCommand(CommandHost& host, const CommandRow& row, int32_t index = 0);

} // namespace MainWindow
