/*
 * Holds the fixed table that ties the main window's commands to the names of the items that
 * trigger them, and finds and runs its rows. An item name or toolbar key goes into a Find
 * function, which gives a row pointer or nullptr; RunCommand then calls that row's handler with
 * the item index. An empty cell means the command has no item on that surface. Searches run from
 * the top and stop at the first match, so a name must not stand twice in one column. The table is
 * constant, so row pointers stay valid while the program runs.
 */
#include "mainwindow/CommandTable.h"

#include "mainwindow/CommandHandlers.h"
#include "shell/ErrorBoundary.h"

#include <array>
#include <string>

namespace MainWindow {

namespace {

using namespace Handlers;

// Menu item, context-menu twin, toolbar key, drop-down entry, tree-menu item, handler name, handler.
constexpr CommandRow kCommands[] = {
    {"mnuNewProject", "", "", "", "trvMenuNewProject", "mnuNewProject_Click", NewProjectAsk},
    {"", "", "btnNew", "", "", "tlbApplicationToolbar_ButtonClick", NewProjectLast},
    {"mnuOpenProject", "", "btnOpen", "", "", "mnuOpenProject_Click", OpenProject},
    {"mnuFiles", "", "", "", "", "mnuFiles_Click", OpenRecentFile},
    {"mnuCloseProject", "", "btnClose", "", "", "mnuCloseProject_Click", CloseProject},
    {"mnuSaveProject", "", "btnSave", "", "", "mnuSaveProject_Click", SaveProject},
    {"mnuSaveProjectAs", "", "", "", "", "mnuSaveProjectAs_Click", SaveProjectAs},
    {"mnuCopyProjectFile", "", "", "", "", "mnuCopyProjectFile_Click", CopyProjectFile},
    {"mnuDeleteProjectFile", "", "", "", "", "mnuDeleteProjectFile_Click", DeleteProjectFile},
    {"mnuPrintProject", "", "btnPrintProject", "", "", "mnuPrintProject_Click", PrintProject},
    {"mnuStop", "", "btnStop", "", "", "mnuStop_Click", Stop},
    {"mnuQuit", "", "", "", "", "mnuQuit_Click", Quit},
    {"mnuUndo", "", "btnUndo", "", "", "mnuUndo_Click", Undo},
    {"mnuRedo", "", "btnRedo", "", "", "mnuRedo_Click", Redo},
    {"mnuNewAll", "popupNewAll", "", "", "", "mnuNewAll_Click", NewAll},
    {"mnuNewMarking", "popupNewMarking", "btnNewMarking", "", "", "mnuNewMarking_Click", NewMarking},
    {"mnuHighlightAll", "popupHighlightAll", "", "", "", "mnuHighlightAll_Click", HighlightAll},
    {"mnuEditMarking", "popupEditMarking", "btnEditMarking", "", "", "mnuEditMarking_Click", EditMarking,
     true},
    {"mnuCopy", "popupCopy", "btnCopy", "", "", "mnuCopy_Click", Copy},
    {"mnuPasteFromClipboard", "popupPasteFromClipboard", "btnPaste", "btnPasteFromClipboard", "",
     "mnuPasteFromClipboard_Click", PasteFromClipboard},
    {"mnuInsertWithParameter", "popupInsertWithParameter", "", "btnInsertWithParameter", "",
     "mnuInsertWithParameter_Click", InsertWithParameter},
    {"mnuMirrorChars", "popupMirrorChars", "", "", "", "mnuMirrorChars_Click", MirrorChars},
    {"mnuCut", "popupCut", "btnCut", "", "", "mnuCut_Click", Cut},
    {"mnuDelete", "popupDelete", "btnDelete", "", "", "mnuDelete_Click", Delete},
    {"mnuInsertPicture", "popupInsertPicture", "btnInsertPicture", "", "", "mnuInsertPicture_Click",
     InsertPicture},
    {"mnuCopyPicture", "popupCopyPicture", "", "", "", "mnuCopyPicture_Click", CopyPicture},
    {"mnuPastePicture", "popupPastePicture", "", "", "", "mnuPastePicture_Click", PastePicture},
    {"mnuCutPicture", "popupCutPicture", "", "", "", "mnuCutPicture_Click", CutPicture},
    {"mnuDeletePicture", "popupDeletePicture", "btnDeletePicture", "", "", "mnuDeletePicture_Click",
     DeletePicture},
    {"mnuRotate", "popupRotate", "btnTurnPicture", "", "", "mnuRotate_Click", RotatePicture},
    {"mnuMirrorX", "popupMirrorX", "", "", "", "mnuMirrorX_Click", MirrorPictureX},
    {"mnuMirrorY", "popupMirrorY", "", "", "", "mnuMirrorY_Click", MirrorPictureY},
    {"mnuAlignLeft", "popupAlignLeft", "", "", "", "mnuAlignLeft_Click", AlignPictureLeft},
    {"mnuAlignCenter", "popupAlignCenter", "", "", "", "mnuAlignCenter_Click", AlignPictureCenter},
    {"mnuAlignRight", "popupAlignRight", "", "", "", "mnuAlignRight_Click", AlignPictureRight},
    {"mnuInsertTag", "popupInsertTag", "", "", "", "mnuInsertTag_Click", InsertTag},
    {"mnuDeleteTag", "popupDeleteTag", "", "", "", "mnuDeleteTag_Click", DeleteTag},
    {"mnuNewBasePlate", "popupNewBasePlate", "", "", "trvMenuNewBasePlate", "mnuNewBasePlate_Click",
     NewBasePlate},
    {"mnuCopyBasePlate", "popupCopyBasePlate", "", "", "trvMenuCopyBasePlate", "mnuCopyBasePlate_Click",
     CopyBasePlate},
    {"mnuPasteBasePlate", "popupPasteBasePlate", "", "", "trvMenuPasteBasePlate", "mnuPasteBasePlate_Click",
     PasteBasePlate},
    {"mnuPasteBasePlateAsNewProject", "popupPasteBasePlateAsNewProject", "", "",
     "trvMenuPasteBasePlateAsNewProject", "mnuPasteBasePlateAsNewProject_Click", PasteBasePlateAsNewProject},
    {"mnuCutBasePlate", "popupCutBasePlate", "", "", "trvMenuCutBasePlate", "mnuCutBasePlate_Click",
     CutBasePlate},
    {"mnuDeleteBasePlate", "popupDeleteBasePlate", "", "", "trvMenuDeleteBasePlate",
     "mnuDeleteBasePlate_Click", DeleteBasePlate},
    {"mnuNewElement", "popupNewElement", "", "", "trvMenuNewElement", "mnuNewElement_Click", NewElement},
    {"mnuCopyElement", "popupCopyElement", "", "", "trvMenuCopyElement", "mnuCopyElement_Click", CopyElement},
    {"mnuPasteElement", "popupPasteElement", "", "", "trvMenuPasteElement", "mnuPasteElement_Click",
     PasteElement},
    {"mnuPasteElementAsNewBasePlate", "popupPasteElementAsNewBasePlate", "", "",
     "trvMenuPasteElementAsNewBasePlate", "mnuPasteElementAsNewBasePlate_Click", PasteElementAsNewBasePlate},
    {"mnuPasteElementAsNewProject", "popupPasteElementAsNewProject", "", "",
     "trvMenuPasteElementAsNewProject", "mnuPasteElementAsNewProject_Click", PasteElementAsNewProject},
    {"mnuCutElement", "popupCutElement", "", "", "trvMenuCutElement", "mnuCutElement_Click", CutElement},
    {"mnuDeleteElement", "popupDeleteElement", "", "", "trvMenuDeleteElement", "mnuDeleteElement_Click",
     DeleteElement},
    {"mnuCopyStripe", "popupCopyStripe", "", "", "", "mnuCopyStripe_Click", CopyStripe},
    {"mnuPasteStripe", "popupPasteStripe", "", "", "", "mnuPasteStripe_Click", PasteStripe},
    {"mnuPasteStripeAsNewElement", "popupPasteStripeAsNewElement", "", "", "",
     "mnuPasteStripeAsNewElement_Click", PasteStripeAsNewElement},
    {"mnuPasteStripeAsNewBasePlate", "popupPasteStripeAsNewBasePlate", "", "", "",
     "mnuPasteStripeAsNewBasePlate_Click", PasteStripeAsNewBasePlate},
    {"mnuPasteStripeAsNewProject", "popupPasteStripeAsNewProject", "", "", "",
     "mnuPasteStripeAsNewProject_Click", PasteStripeAsNewProject},
    {"mnuCutStripe", "popupCutStripe", "", "", "", "mnuCutStripe_Click", CutStripe},
    {"mnuDeleteStripe", "popupDeleteStripe", "", "", "", "mnuDeleteStripe_Click", DeleteStripe},
    {"mnuCopyAll", "popupCopyAll", "", "", "", "mnuCopyAll_Click", CopyAll},
    {"mnuPasteAll", "popupPasteAll", "", "", "", "mnuPasteAll_Click", PasteAll},
    {"mnuCutAll", "popupCutAll", "", "", "", "mnuCutAll_Click", CutAll},
    {"mnuDeleteAll", "popupDeleteAll", "", "", "", "mnuDeleteAll_Click", DeleteAll},
    {"mnuLabelLayout", "", "", "", "", "mnuLabelLayout_Click", LabelLayout},
    {"", "popupLabelLayout", "", "", "", "popupLabelLayout_Click", PopupLabelLayout},
    {"mnuStripeLayout", "popupStripeLayout", "", "", "", "mnuStripeLayout_Click", StripeLayout},
    {"mnuZoom", "", "btnZoom", "", "", "mnuZoom_Click", Zoom},
    {"mnuDevices", "", "", "", "", "mnuDevices_Click", Devices},
    {"mnuSpecialFeatures", "", "", "", "", "mnuSpecialFeatures_Click", SpecialFeatures},
    {"mnuPrinterSettings", "", "", "", "", "mnuPrinterSettings_Click", PrinterSettings},
    {"mnuHPGLFileAccess", "", "", "", "", "mnuHPGLFileAccess_Click", HpglFileAccess},
    {"mnuUserElements", "", "", "", "", "mnuUserElements_Click", UserElements},
    {"mnuElementDesignerPl", "", "", "", "", "mnuElementDesignerPl_Click", ElementDesignerPl},
    {"mnuElementDesignerEn", "", "", "", "", "mnuElementDesignerEn_Click", ElementDesignerEn},
    {"mnuDesignerEn", "", "", "", "", "mnuDesignerEn_Click", ElementDesignerEn},
    {"mnuSheetDesigner", "", "", "", "", "mnuSheetDesigner_Click", SheetDesigner},
    {"mnuEndlessDesigner", "", "", "", "", "mnuEndlessDesigner_Click", EndlessDesigner},
    {"mnuScaleFactor", "", "", "", "", "mnuScaleFactor_Click", ScaleFactor},
    {"mnuPrintScreen", "", "", "", "", "mnuPrintScreen_Click", PrintScreen},
    {"mnuLanguages", "", "", "", "", "mnuLanguages_Click", Languages},
    {"mnuStandardFont", "", "", "", "", "mnuStandardFont_Click", StandardFont},
    {"mnuStandardSymbolFont", "", "", "", "", "mnuStandardSymbolFont_Click", StandardSymbolFont},
    {"mnuIgnoreRecognition", "", "", "", "", "mnuIgnoreRecognition_Click", IgnoreRecognition},
    {"mnuPlotMessage", "", "", "", "", "mnuPlotMessage_Click", PlotMessage},
    {"mnuPenDepots", "", "", "", "", "mnuPenDepots_Click", PenDepots},
    {"mnuShowProjectExplorer", "", "", "", "", "mnuShowProjectExplorer_Click", ShowProjectExplorer},
    {"mnuShowLabelInfo", "", "", "", "", "mnuShowLabelInfo_Click", ShowLabelInfo},
    {"mnuBasePlates", "", "", "", "", "mnuBasePlates_Click", BasePlates},
    {"mnuProjects", "", "", "", "", "mnuProjects_Click", Projects},
    {"mnuQuickStart", "", "", "", "", "mnuQuickStart_Click", QuickStart},
    {"mnuManual", "", "", "", "", "mnuManual_Click", Manual},
    {"mnuSupportPlates", "", "", "", "", "mnuSupportPlates_Click", SupportPlates},
    {"mnuSymbols1", "", "", "", "", "mnuSymbols1_Click", Symbols1},
    {"mnuSymbols2", "", "", "", "", "mnuSymbols2_Click", Symbols2},
    {"mnuIEC60417Symbols", "", "", "", "", "mnuIEC60417Symbols_Click", IEC60417Symbols},
    {"mnuChineseSymbols", "", "", "", "", "mnuChineseSymbols_Click", ChineseSymbols},
    {"mnuCheckForUpdates", "", "", "", "", "mnuCheckForUpdates_Click", CheckForUpdates},
    {"mnuInfo", "", "", "", "", "mnuInfo_Click", Info},
    {"", "", "", "", "trvMenuRenameProject", "trvMenuRenameProject_Click", RenameProject},
    {"", "", "", "", "trvMenuRenameBasePlate", "trvMenuRenameBasePlate_Click", RenameBasePlate},
};

// The toolbar keys in the order the button click compares them.
constexpr std::array<std::string_view, 18> kToolbarOrder = {
    "btnNew",           "btnOpen",          "btnSave",        "btnClose", "btnPrintProject", "btnStop",
    "btnNewMarking",    "btnEditMarking",   "btnDelete",      "btnCopy",  "btnPaste",        "btnCut",
    "btnInsertPicture", "btnDeletePicture", "btnTurnPicture", "btnUndo",  "btnRedo",         "btnZoom"};

// Searches one column of the table. The field is a pointer to a member of CommandRow, and
// row.*field reads that member from each row in turn, so one function serves all five item
// columns. FindBy("btnCopy", &CommandRow::toolbarKey), for example, passes the rows with other or
// empty toolbar keys and returns the row whose handler is Copy.
template <class Field> const CommandRow* FindBy(std::string_view name, Field field) {
    // Needed because unused cells are empty strings too. Without this test an empty name would
    // equal the first empty cell: in the menuItem column that is the btnNew row, so an unnamed
    // item would start NewProjectLast.
    if (name.empty())
        return nullptr;
    // The row is taken by reference so that its address points into kCommands. A copy would end
    // with the loop and leave the caller a dangling pointer. The comparison heeds case, so
    // "btncopy" finds nothing.
    for (const CommandRow& row : kCommands)
        if (row.*field == name)
            return &row;
    // An unknown name is an ordinary outcome, not an error. Callers have to test for nullptr
    // before they go on to RunCommand, which takes the row by reference.
    return nullptr;
}

} // namespace

// Gives a read-only view of the table itself, in table order and without copying. Whoever walks it
// to build one surface must skip rows whose cell for that surface is empty; the btnNew row, for
// instance, has no menu item.
std::span<const CommandRow> Commands() {
    return kCommands;
}

// Tries the item columns one after another. "popupCut" matches nothing in the menu column and is
// then found among the context items, giving the same row as "mnuCut". The handlerName column is
// not searched, so "mnuCut_Click" gives nullptr.
const CommandRow* FindCommand(std::string_view itemName) {
    // The column order would matter only if one name stood in two columns. The prefixes keep menu,
    // context, toolbar and tree names apart; toolbar and drop-down keys share "btn", but no key
    // stands in both. A new item column in CommandRow must be added to this list, or its names are
    // not found here.
    for (auto field : {&CommandRow::menuItem, &CommandRow::contextItem, &CommandRow::toolbarKey,
                       &CommandRow::dropDownKey, &CommandRow::treeItem})
        if (const CommandRow* row = FindBy(itemName, field))
            return row;
    return nullptr;
}

// A key has to pass two tests: it must be in kToolbarOrder and also in the toolbarKey column. A
// new button therefore needs an entry in both places; with the table row alone, FindCommand would
// find it but this function would not.
const CommandRow* FindToolbarCommand(std::string_view key) {
    // The keys in the list are distinct, so their order has no effect on the result. Drop-down
    // keys are absent from it: "btnPasteFromClipboard" gives nullptr here and belongs to
    // FindDropDownCommand.
    for (std::string_view candidate : kToolbarOrder)
        if (candidate == key)
            return FindBy(key, &CommandRow::toolbarKey);
    return nullptr;
}

// Covers the entries of the paste button's menu, not the button. "btnPaste" gives nullptr here,
// while "btnPasteFromClipboard" gives the row that FindToolbarCommand returns for "btnPaste", so
// both run PasteFromClipboard.
const CommandRow* FindDropDownCommand(std::string_view key) {
    return FindBy(key, &CommandRow::dropDownKey);
}

// The index is passed on unchecked, so a handler for an array item receives exactly what the
// caller gave. Calling a handler directly instead would bypass the error handling chosen here.
void RunCommand(CommandHost& host, const CommandRow& row, int32_t index) {
    // Set in one row only, that of mnuEditMarking; the other rows take the default false and go
    // through Guard.
    if (row.silent) {
        // The return after this call keeps the handler from running a second time under Guard.
        Messages::IgnoreErrors([&] { row.handler(host, index); });
        return;
    }
    // The first argument names the place for error reports, for example
    // "frmQuillenstrand.mnuCopy_Click". It uses the row's handlerName, which may differ from the
    // C++ function: NewProjectLast is reported as tlbApplicationToolbar_ButtonClick. The
    // conversion to std::string is needed because a literal and a string_view can't be joined with
    // +.
    Messages::Guard("frmQuillenstrand." + std::string(row.handlerName), [&] { row.handler(host, index); });
}

} // namespace MainWindow
