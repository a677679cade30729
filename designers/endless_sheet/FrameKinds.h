#pragma once
// What tells the endless and the sheet designer apart, as data of their one frame, and the enabling of
// the list tab's buttons.

#include "designers/endless_sheet/DesignerForm.h"

#include <cstdint>
#include <string>
#include <vector>

namespace EndlessSheet {

struct FrameKind {
    WindowKind kind;
    const char* windowName;               // "frmEndlessDesigner", "frmSheetDesigner"
    int32_t designerKind;                 // DesignerKind opening it
    std::vector<const char*> tabKeys;     // caption keys of the tabs, the list tab first
    const char* listColumnKey;            // Others key of lstUserElements' column
    bool basePlateColumn;                 // a hidden second column holds the entry's base-plate type
    int32_t separatorLabels;              // lblSlash(0) to (n - 1) shown
    const char* newElementStatus;         // status after New
    const char* choicesStatus;            // status while a named new element lacks its choices
    int32_t heightTwips;                  // window height; 0 keeps the designed one
    int32_t transferHeightTwips;          // while fraTransferData shows; 0 keeps it
    std::vector<std::string> deviceTypes; // the user elements listed
    const char* transferBasePlate;        // "" takes the entry's hidden base-plate type
};

const FrameKind& EndlessFrame();
const FrameKind& SheetFrame();

// The list tab's buttons and choice frames.
struct ElementButtons {
    bool newButton = false;
    bool deleteButton = false;
    bool importButton = false;
    bool exportButton = false;
    bool transferButton = false;
    bool editButton = false;
    bool choices = false; // the element-kind frames and their options
};
ElementButtons EnableElementControls(int32_t entryCount, bool newElement, const std::string& selectedText);

} // namespace EndlessSheet
