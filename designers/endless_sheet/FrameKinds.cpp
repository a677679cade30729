/*
 * Holds the constant descriptions of the two designers and works out which list commands are
 * available. Each description is built on the first call and handed out by reference, so callers
 * may keep that reference for the program's life. The values are positional and must stay in the
 * member order of FrameKind. The button rule keeps no state and depends on its three arguments
 * alone.
 */
#include "designers/endless_sheet/FrameKinds.h"

#include "data/DesignerState.h"

namespace EndlessSheet {

// The thirteen box rules are found by position: 0 to 4 are the tag row, 5 to 7 the strip's size
// and number, 8 to 12 its sections. A rule inserted in between shifts every later box.
const FrameKind& EndlessFrame() {
    static const FrameKind kind{
        "frmEndlessDesigner",
        DesignerEndless,
        {"tabEndlessMaterial", "tabEndlessTags", "tabEndlessStrips"},
        {ParameterTab::TagRow, ParameterTab::Strips},
        {{"fraEndlessType", {{"optEndlessStrips", nullptr, true}, {"optEndlessTags", nullptr, false}}}},
        true,
        true,
        false,
        "colHdrEndlessMaterial",
        false,
        3,
        "msg127",
        "msg107",
        7350,
        8220,
        {"Printer Endless"},
        "Endless",
        // The tag row: height and width, tags per row, the gaps in a row and between rows; the strip:
        // width, height, number of strips, the five sections.
        {{BoxCheck::NotNegative, 2},
         {BoxCheck::NotNegative, 2},
         {BoxCheck::Count, 0},
         {BoxCheck::NotNegative, 3},
         {BoxCheck::NotNegative, 3},
         {BoxCheck::NotNegative, 2},
         {BoxCheck::NotNegative, 2},
         {BoxCheck::Count, 0},
         {BoxCheck::Section, 2},
         {BoxCheck::Section, 2},
         {BoxCheck::Section, 2},
         {BoxCheck::Section, 2},
         {BoxCheck::Section, 2}}};
    return kind;
}

const FrameKind& SheetFrame() {
    static const FrameKind kind{
        "frmSheetDesigner",
        DesignerSheet,
        {"tabSheets", "tabTags"},
        {ParameterTab::Groups},
        {{"fraPapersize", {{"optDinA4", "DIN A4 Sheet", false}, {"optDinA3", "DIN A3 Sheet", false}}},
         {"fraElement", {{"optSingleGroupSign", nullptr, false}, {"optMultipleGroupsSign", nullptr, false}}}},
        false,
        false,
        true,
        "colHdrSheets",
        true,
        4,
        "msg126",
        "msg088",
        0,
        0,
        {"Printer A3", "Printer A4"},
        "",
        // The group: width and height, tags across and down, the first tag's left and top, the gaps
        // across and down.
        {{BoxCheck::NotNegative, 2},
         {BoxCheck::NotNegative, 2},
         {BoxCheck::Count, 0},
         {BoxCheck::Count, 0},
         {BoxCheck::NotNegative, 2},
         {BoxCheck::NotNegative, 2},
         {BoxCheck::NotNegative, 3},
         {BoxCheck::NotNegative, 3}}};
    return kind;
}

ElementButtons EnableElementControls(int32_t entryCount, bool newElement, const std::string& selectedText) {
    ElementButtons buttons;
    buttons.choices = newElement;
    // An empty list offers New and Import even when newElement is set; the choice frames still
    // follow newElement.
    if (entryCount == 0) {
        buttons.newButton = true;
        buttons.importButton = true;
        return buttons;
    }
    // A pending new element blocks the other commands until it is finished or deleted. With three
    // entries, newElement set and the text "A", Delete, Edit and the choices are on.
    buttons.newButton = !newElement;
    buttons.deleteButton = true;
    buttons.importButton = !newElement;
    buttons.exportButton = !newElement;
    buttons.transferButton = !newElement;
    buttons.editButton = !selectedText.empty();
    return buttons;
}

} // namespace EndlessSheet
