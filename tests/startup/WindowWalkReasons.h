/*
 * Turns a window's name and a control's name into a written excuse, which the walk asks for before
 * it treats something as a problem or expects it to store. ReasonFor scans one of the constant
 * tables it is handed and answers with the entry's text, or with an empty view where there is no
 * excuse. In WindowWalkTest.cpp the table of unreached commands is asked after the rounds, about
 * what was never run or pressed, while the table of OK buttons is asked during them, when a
 * window's ways out are listed. One set of tables serves the plotter's, engraver's and printer's
 * projects alike, so an entry excuses its control in all of them.
 */
#pragma once
// What the window walk lets pass, each with its reason: the commands it never reaches, the controls
// that store as the operator changes them, and the windows whose OK or Apply stores nothing. Anything
// else the walk meets of these kinds is a problem named.

#include <string>
#include <string_view>

namespace WindowWalk {

// A control or command of a window, by the window's and the control's names; "*" is any window.
struct Reasoned {
    // Compared whole, so "*" is the one wildcard and a pattern such as "frm*" would match nothing.
    // For the unreached commands the test cuts its key at the first space before asking: a layout
    // editor kept as "frmTagLayout in frmElementDesigner" is looked up as "frmTagLayout". An entry
    // therefore cannot tell openers apart, nor the two kinds of element designer, whose key
    // differs only by the caption in brackets after the name. What is excused for one is excused
    // for the other.
    std::string_view window;
    // The spelling depends on who asks. For the main window it is the handler name of the
    // command's row, such as "mnuCopy_Click"; for other windows it is the object's name, such as
    // "cmdRun". The walk's "#" and place number are cut off before the lookup, so "cmdRun#0" and
    // "cmdRun#1" would both be excused by "cmdRun". A row of a list keeps its "@" part:
    // "lstLabelWidth@2#0" is asked for as "lstLabelWidth@2", and an entry "lstLabelWidth" alone
    // would not match it.
    std::string_view control;
    // Must not be empty: ReasonFor skips an entry without a reason, so the control counts as not
    // listed. WindowWalkTest.cpp tests only whether the answer is empty and does not print the
    // text, which makes the wording a note for whoever maintains the list. The three members are
    // views that own nothing; the tables fill them from string literals, which live as long as the
    // program, so a returned reason stays valid. An entry made from a temporary string would be
    // left dangling.
    std::string_view reason;
};

// The commands of the main window's table (window "frmQuillenstrand") and of the windows walked that
// no opening of the walk offers (enabled and shown), and why.
inline constexpr Reasoned Unreached[] = {
    // The main window's commands, as the walk's projects (one new project of each device, its first
    // tag selected, nothing typed, copied or done) leave them.
    {"frmQuillenstrand", "mnuEditMarking_Click", "acts on a marking text; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuCopy_Click", "acts on a marking text; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuCut_Click", "acts on a marking text; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuDelete_Click", "acts on a marking text; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuMirrorChars_Click", "acts on a marking text; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuHighlightAll_Click", "acts on the marking texts; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuInsertWithParameter_Click",
     "inserts markings copied before; the walk copies none"},
    {"frmQuillenstrand", "mnuPasteAll_Click",
     "pastes a label's markings copied before; the walk copies none"},
    {"frmQuillenstrand", "mnuPasteFromClipboard_Click", "pastes the clipboard's text; the walk's holds none"},
    {"frmQuillenstrand", "mnuInsertPicture_Click",
     "pictures go on a printer's tags, not on a strip: the printer's project is a strip sheet"},
    {"frmQuillenstrand", "mnuPastePicture_Click",
     "pastes a picture copied before; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuCopyPicture_Click", "acts on a picture; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuCutPicture_Click", "acts on a picture; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuDeletePicture_Click", "acts on a picture; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuRotate_Click", "acts on a picture; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuMirrorX_Click", "acts on a picture; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuMirrorY_Click", "acts on a picture; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuAlignLeft_Click", "acts on a picture; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuAlignCenter_Click", "acts on a picture; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuAlignRight_Click", "acts on a picture; the walk's tags hold none"},
    {"frmQuillenstrand", "mnuInsertTag_Click",
     "one tag not on a strip; the printer's project is a strip sheet"},
    {"frmQuillenstrand", "mnuDeleteTag_Click",
     "one tag not on a strip; the printer's project is a strip sheet"},
    {"frmQuillenstrand", "mnuCopyAll_Click",
     "one tag not on a strip; the printer's project is a strip sheet"},
    {"frmQuillenstrand", "mnuCutAll_Click", "one tag not on a strip; the printer's project is a strip sheet"},
    {"frmQuillenstrand", "mnuDeleteAll_Click",
     "one tag not on a strip; the printer's project is a strip sheet"},
    {"frmQuillenstrand", "mnuLabelLayout_Click", "on tags only; the printer's project is a strip sheet"},
    {"frmQuillenstrand", "popupLabelLayout_Click", "on tags only; the printer's project is a strip sheet"},
    {"frmQuillenstrand", "mnuScaleFactor_Click", "not on a strip; the printer's project is a strip sheet"},
    {"frmQuillenstrand", "mnuStripeLayout_Click",
     "on a strip only; the plotter's and engraver's projects hold tags"},
    {"frmQuillenstrand", "mnuCopyStripe_Click",
     "on a strip only; the plotter's and engraver's projects hold tags"},
    {"frmQuillenstrand", "mnuCutStripe_Click",
     "on a strip only; the plotter's and engraver's projects hold tags"},
    {"frmQuillenstrand", "mnuDeleteStripe_Click",
     "on a strip only; the plotter's and engraver's projects hold tags"},
    {"frmQuillenstrand", "mnuPasteStripe_Click", "pastes a strip copied before; the walk copies none"},
    {"frmQuillenstrand", "mnuPasteStripeAsNewElement_Click",
     "pastes a strip copied before; the walk copies none"},
    {"frmQuillenstrand", "mnuPasteStripeAsNewBasePlate_Click",
     "pastes a strip copied before; the walk copies none"},
    {"frmQuillenstrand", "mnuPasteStripeAsNewProject_Click",
     "pastes a strip copied before; the walk copies none"},
    {"frmQuillenstrand", "mnuUndo_Click", "every round starts from the project as made: nothing to undo"},
    {"frmQuillenstrand", "mnuRedo_Click", "every round starts from the project as made: nothing to redo"},
    {"frmQuillenstrand", "mnuStop_Click",
     "only while an output runs; the walk's outputs end within their step"},
    {"frmQuillenstrand", "mnuFiles_Click", "hidden by the program's design of the menu"},
    {"frmQuillenstrand", "mnuDesignerEn_Click", "hidden by the program's design of the menu"},
    {"frmQuillenstrand", "mnuQuickStart_Click", "hidden by the program's design of the menu"},
    {"frmQuillenstrand", "mnuManual_Click", "hidden by the program's design of the menu"},
    {"frmQuillenstrand", "mnuCheckForUpdates_Click",
     "only while the update server is reached; the try has none"},
    {"frmQuillenstrand", "mnuSymbols1_Click", "enabled where its chart's PDF is shipped; the try ships none"},
    {"frmQuillenstrand", "mnuSymbols2_Click", "enabled where its chart's PDF is shipped; the try ships none"},
    {"frmQuillenstrand", "mnuIEC60417Symbols_Click",
     "enabled where its chart's PDF is shipped; the try ships none"},
    {"frmQuillenstrand", "mnuChineseSymbols_Click",
     "enabled where its chart's PDF is shipped; the try ships none"},
    {"frmQuillenstrand", "mnuShowLabelInfo_Click",
     "only with the program's ShowLabelInfo key; the try sets none"},
    {"frmQuillenstrand", "mnuPenDepots_Click", "a plotter's project only"},
    {"frmQuillenstrand", "mnuPlotMessage_Click", "a plotter's project only"},
    {"frmQuillenstrand", "mnuStandardSymbolFont_Click", "not for a printer's project"},
    {"frmQuillenstrand", "mnuIgnoreRecognition_Click", "not for a printer's project"},
    {"frmQuillenstrand", "mnuPrintScreen_Click", "not for a printer's project"},
    // The windows' commands.
    {"frmDrillings", "cmdAlignLeft", "aligns two drillings selected together; the walk draws one"},
    {"frmDrillings", "cmdAlignTop", "aligns two drillings selected together; the walk draws one"},
    {"frmDrillings", "cmdAlignRight", "aligns two drillings selected together; the walk draws one"},
    {"frmDrillings", "cmdAlignBottom", "aligns two drillings selected together; the walk draws one"},
    {"frmElementDesigner", "chkAutomatic",
     "the engraver designer's, for a new single group element on the first material only"},
    {"frmElementDesigner", "chkAllowEngraving",
     "the plotter designer's only, hidden in the engraver designer"},
    {"frmElementDesigner", "cmdCancel",
     "the transfer panel's: the walk's transfer, once its maker is chosen, moves the element out by OK"},
    {"frmEngraveProject", "chkEngraveHighlightedSegments", "shown with more than one element highlighted"},
    {"frmHPGLFileAccess", "cmdRun", "runs the file chosen; the walk's file dialogs choose none"},
    {"frmHPGLFileAccess", "cmdRestart", "restarts a file run; the walk runs none"},
    {"frmHPGLFileAccess", "cmdStop", "stops a file run; the walk runs none"},
    {"frmLabelPreview", "btnMoveFirst", "moves among the tags of the label; the walk's label has one"},
    {"frmLabelPreview", "btnMovePrevious", "moves among the tags of the label; the walk's label has one"},
    {"frmLabelPreview", "btnMoveNext", "moves among the tags of the label; the walk's label has one"},
    {"frmLabelPreview", "btnMoveLast", "moves among the tags of the label; the walk's label has one"},
    // The marking editor on a new, empty tag.
    {"frmMarking", "chkSeries1",
     "a series on a line other than the first: enabled with a text in the lines above"},
    {"frmMarking", "chkSeries2",
     "a series on a line other than the first: enabled with a text in the lines above"},
    {"frmMarking", "chkSeries3",
     "a series on a line other than the first: enabled with a text in the lines above"},
    {"frmMarking", "chkSeries4",
     "a series on a line other than the first: enabled with a text in the lines above"},
    {"frmMarking", "chkZeroes1", "leading zeroes of a series: shown with the series page of a ticked series"},
    {"frmMarking", "chkZeroes2", "leading zeroes of a series: shown with the series page of a ticked series"},
    {"frmMarking", "btnClockwise", "the direction of a round text: on the elements of round tags only"},
    {"frmMarking", "btnAnticlockwise", "the direction of a round text: on the elements of round tags only"},
    {"frmMarking", "cmdResetPlotSettings", "in the plot settings, shown for a plotter's project only"},
    {"frmMarking", "cmdResetEngraveSettings",
     "in the engrave settings, shown for an engraver's project only"},
    {"frmMarking", "cmdColors", "the colours of a print: shown for a printer's project only"},
    {"frmMarking", "btnBold", "the style of a print: for a printer's project only"},
    {"frmMarking", "btnItalic", "the style of a print: for a printer's project only"},
    {"frmMarking", "lblColor0", "the colours of a print: shown for a printer's project only"},
    {"frmMarking", "lblColor1", "the colours of a print: shown for a printer's project only"},
    {"frmMarking", "lblColor2", "the colours of a print: shown for a printer's project only"},
    {"frmMarking", "lblColor3", "the colours of a print: shown for a printer's project only"},
    {"frmMarking", "lblColor4", "the colours of a print: shown for a printer's project only"},
    {"frmMarking", "lblColor5", "the colours of a print: shown for a printer's project only"},
    {"frmMarking", "lblColor6", "the colours of a print: shown for a printer's project only"},
    {"frmMarking", "lblColor7", "the colours of a print: shown for a printer's project only"},
    // The layout editors: saving a layout under a name is the main window's; in a designer the layout
    // goes to the designer's element.
    {"frmTagLayout", "cmdSaveAs", "hidden while a designer is open"},
    {"frmTagLayout", "cmdSaveLayout",
     "saves the name Save as asks for; hidden with it while a designer is open"},
    {"frmTagLayout", "cmdCancelSave",
     "leaves the name Save as asks for; the walk's Save as is answered by Escape"},
    {"frmStripLayout", "cmdSaveAs", "hidden while a designer is open"},
    {"frmStripLayout", "cmdSaveLayout",
     "saves the name Save as asks for; hidden with it while a designer is open"},
    {"frmStripLayout", "cmdCancelSave",
     "leaves the name Save as asks for; the walk's Save as is answered by Escape"},
    {"frmStripLayout", "lstLabelWidth@2", "a third run of labels; the walk adds one to the element's"},
    {"frmTagLayout", "cmdAlignLeft", "aligns two components selected together; the walk's label holds none"},
    {"frmTagLayout", "cmdAlignTop", "aligns two components selected together; the walk's label holds none"},
    {"frmTagLayout", "cmdAlignRight", "aligns two components selected together; the walk's label holds none"},
    {"frmTagLayout", "cmdAlignBottom",
     "aligns two components selected together; the walk's label holds none"},
    {"frmTagLayout", "popupMeasure",
     "measures on a device a layout of tags of a plotter's or engraver's element"},
    // The measuring windows on the simulated devices.
    {"frmTagMeasure", "cmdLastLeft",
     "jogs the last tag, once gone to: a group of more than one tag, not a copy"},
    {"frmTagMeasure", "cmdLastRight",
     "jogs the last tag, once gone to: a group of more than one tag, not a copy"},
    {"frmTagMeasure", "cmdLastUp",
     "jogs the last tag, once gone to: a group of more than one tag, not a copy"},
    {"frmTagMeasure", "cmdLastDown",
     "jogs the last tag, once gone to: a group of more than one tag, not a copy"},
    {"frmTagMeasure", "cmdGotoLastLeftUpper",
     "goes to the last tag: a group of more than one tag, not a copy"},
    {"*", "cmdPenUp", "a pen plotter's: disabled while the device is an engraver"},
    {"*", "cmdPenDown", "a pen plotter's: disabled while the device is an engraver"},
    {"frmSpecialFeatures", "cmdSearch", "on the firmware page, which the window keeps hidden"},
    {"frmSpecialFeatures", "cmdUpdate", "on the firmware page, which the window keeps hidden"},
    // The engraving's window, on the engraver's project as made.
    {"frmEngraveProject", "cmdRun", "on the run page, shown once the engraving has started"},
    {"frmEngraveProject", "cmdContinue", "on the run page, shown once the engraving has started"},
    {"frmEngraveProject", "cmdDone", "on the run page, shown once the engraving has started"},
    {"frmEngraveProject", "cmdRestart", "on the run page, shown once the engraving has started"},
    {"frmEngraveProject", "cmdStop", "on the run page, shown once the engraving has started"},
    {"frmEngraveProject", "chkMarked",
     "the options of texts, outlines and drillings the project holds; it holds none"},
    {"frmEngraveProject", "chkEngraveOutlinesOnly",
     "the options of outlines the project holds; it holds none"},
    {"frmEngraveProject", "chkOutlines", "the options of outlines the project holds; it holds none"},
    {"frmEngraveProject", "chkAllOutlines", "the options of outlines the project holds; it holds none"},
    {"frmEngraveProject", "chkDrillings", "the options of drillings the project holds; it holds none"},
    {"frmEngraveProject", "chkAllDrillings", "the options of drillings the project holds; it holds none"},
    {"frmEngraveProject", "chkRound", "the option of round texts the project holds; it holds none"},
    {"frmEngraveProject", "chkTestPlot",
     "the option of a test run before the texts the project holds; it holds none"},
    {"frmUserElements", "lstElements@A walk sheet",
     "the walk's sheet, moved into its folder by the walk, is listed in the folder only"},
};

// The controls whose change the window stores at once, as the designers store a stored element's
// engraving release and material: the walk changes other controls before a way out.
inline constexpr Reasoned StoredAsChanged[] = {
    {"frmElementDesigner", "chkAllowEngraving",
     "a stored element's release for engraving is written as the box is ticked or cleared"},
    {"frmElementDesigner", "cmbEngravingMaterial", "a stored element's material is written as it is chosen"},
    {"frmElementDesigner", "txtThickness", "a stored element's depth is written as it is taken"},
};

// The windows whose OK or Apply, after a change, stores nothing of it, and why.
inline constexpr Reasoned TakesWithoutStoring[] = {
    {"frmSelectDevice", "cmdOK", "the device chosen serves the window that asked, for its session"},
    {"frmPlotProject", "cmdOK", "starts the output with the options chosen, for this output"},
    {"frmEngraveProject", "cmdOK", "starts the output with the options chosen, for this output"},
    {"frmPrintProject", "cmdOK", "starts the print with the options chosen, for this print"},
    {"frmDevices", "cmdOK",
     "the device type chosen goes to the command that opened the window (a new project), which makes "
     "the project once the catalogue that follows has closed"},
    {"frmElements", "cmdOK",
     "the element chosen goes to the command that opened the window (a new project, a new element), which "
     "stores it once the window has closed"},
};

// The reason the list gives the control of the window, or empty.
template <std::size_t N>
std::string_view ReasonFor(const Reasoned (&list)[N], std::string_view window, std::string_view control) {
    // The first entry that fits wins, so order matters only where two entries cover the same
    // control. Asked about "frmTagMeasure" and "cmdPenUp", the scan passes the frmTagMeasure
    // entries, whose controls differ, and stops at the "*" entry for cmdPenUp. The brackets around
    // the two window tests are needed: && binds tighter than ||, so without them the first "*"
    // entry reached would answer for whatever control was asked about. Since the size N is deduced
    // from the array, a list has to be passed as the array itself, not as a pointer.
    for (const Reasoned& entry : list)
        if ((entry.window == "*" || entry.window == window) && entry.control == control &&
            !entry.reason.empty())
            return entry.reason;
    // Empty means no excuse, and the callers draw opposite conclusions from it. For an unreached
    // command it makes the test name a problem. For an OK or Apply button it makes the walk press
    // the button after a change and expect something stored, unless the window works for another
    // dialog that opened it. So "frmDevices" with "cmdOK" is listed and is not pressed as a way
    // out, while a "cmdApply" there would get the empty answer and be held to storing. Test the
    // result with empty(): a default view has a null data pointer.
    return {};
}

} // namespace WindowWalk
