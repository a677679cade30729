#include "designers/endless_sheet/FrameKinds.h"

#include "data/DesignerState.h"

namespace EndlessSheet {

const FrameKind& EndlessFrame() {
    static const FrameKind kind{
        WindowKind::Endless,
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
        "Endless"};
    return kind;
}

const FrameKind& SheetFrame() {
    static const FrameKind kind{
        WindowKind::Sheet,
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
        ""};
    return kind;
}

ElementButtons EnableElementControls(int32_t entryCount, bool newElement, const std::string& selectedText) {
    ElementButtons buttons;
    buttons.choices = newElement;
    if (entryCount == 0) {
        buttons.newButton = true;
        buttons.importButton = true;
        return buttons;
    }
    buttons.newButton = !newElement;
    buttons.deleteButton = true;
    buttons.importButton = !newElement;
    buttons.exportButton = !newElement;
    buttons.transferButton = !newElement;
    buttons.editButton = !selectedText.empty();
    return buttons;
}

} // namespace EndlessSheet
