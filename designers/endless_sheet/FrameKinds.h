#pragma once
// What tells the endless and the sheet designer apart, as data of their one frame (with the rules of
// their parameter boxes), and the enabling of the list tab's buttons.

#include "designers/endless_sheet/DesignerForm.h"

#include <cstdint>
#include <string>
#include <vector>

namespace EndlessSheet {

// The parameter tabs a frame can hold: the endless tag row and strips, the sheet's label groups.
enum class ParameterTab { TagRow, Strips, Groups };

// An option of the list tab's choice frames for a new element: the base-plate type it gives the
// element (nullptr: none) and whether it makes the element a strip element.
struct ChoiceOption {
    const char* name;
    const char* basePlateType;
    bool strips;
};
// A choice frame; a new element's choices are complete with an option of every frame chosen.
struct ChoiceFrame {
    const char* name;
    std::vector<ChoiceOption> options;
};

// The entry check of a parameter box: what its number must be, and the decimals it is shown with.
enum class BoxCheck {
    NotNegative, // 0 or more
    Count,       // rounding to 1 or more
    Section,     // a section's length: 0, or MinimumSection and more
};
inline constexpr double MinimumSection = 1600.0; // micrometres
struct BoxRule {
    BoxCheck check;
    int32_t decimals;
};

struct FrameKind {
    const char* windowName;                  // "frmEndlessDesigner", "frmSheetDesigner"
    int32_t designerKind;                    // DesignerKind opening it
    std::vector<const char*> tabKeys;        // caption keys of the tabs, the list tab first
    std::vector<ParameterTab> parameterTabs; // the tabs after the list tab, in tabKeys' order
    std::vector<ChoiceFrame> choiceFrames;   // beside the list, below its buttons
    bool stripElements;                      // an element's kind picks the strip tab or the first one
    bool emptyListClearsCanvas;              // an empty list leaves the design canvas blank
    bool namedElementFocusesEdit;            // a new element named with its choices made focuses cmdEdit
    const char* listColumnKey;               // Others key of lstUserElements' column
    bool basePlateColumn;                    // a hidden second column holds the entry's base-plate type
    int32_t separatorLabels;                 // lblSlash(0) to (n - 1) shown
    const char* newElementStatus;            // status after New
    const char* choicesStatus;               // status while a named new element lacks its choices
    int32_t heightTwips;                     // window height; 0 keeps the designed one
    int32_t transferHeightTwips;             // while fraTransferData shows; 0 keeps it
    std::vector<std::string> deviceTypes;    // the user elements listed
    const char* basePlate;                   // the elements' base-plate type; "" takes the entry's hidden one
    std::vector<BoxRule> boxRules;           // of txtParameter(0) onwards; a box beyond them is not checked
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
