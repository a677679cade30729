/*
 * Declares the functions that carry out the main window's commands, plus three helpers for the
 * steps they share. The handlers have one common signature so that the command table can store
 * them as plain function pointers and RunCommand can call any of them the same way, inside its
 * error wrapper. A new handler therefore needs this signature, a declaration here and a row in the
 * table. The helpers are called by handlers and have no rows.
 */
#pragma once
// The handlers of the command table, grouped by menu in their files. Each takes the window and the
// index of an array item (0 for other items).

#include "mainwindow/CommandHost.h"

#include <cstdint>

namespace MainWindow::Handlers {

// The common closing steps: R1 redraws the view, recomputes the menu state and lets pending events
// run once; R2 clears the highlighting with the segments first, runs the operation, then R1; M marks
// the current project modified.
void R1();
// Only declared here; the body stands at the end of the header, after the include it depends on.
// As a template it must be visible to each source file that uses it.
template <class Operation> void R2(Operation operation);
void M();

// File
void NewProjectAsk(CommandHost&, int32_t);
// Runs for the toolbar's btnNew, whereas the menu and tree items for a new project run
// NewProjectAsk.
void NewProjectLast(CommandHost&, int32_t);
void OpenProject(CommandHost&, int32_t);
// The index is that of the chosen mnuFiles item.
void OpenRecentFile(CommandHost&, int32_t index);
void CloseProject(CommandHost&, int32_t);
void SaveProject(CommandHost&, int32_t);
void SaveProjectAs(CommandHost&, int32_t);
void CopyProjectFile(CommandHost&, int32_t);
void DeleteProjectFile(CommandHost&, int32_t);
void PrintProject(CommandHost&, int32_t);
void Stop(CommandHost&, int32_t);
void Quit(CommandHost&, int32_t);

// Edit: undo, markings, texts
void Undo(CommandHost&, int32_t);
void Redo(CommandHost&, int32_t);
void NewAll(CommandHost&, int32_t);
// Differs from NewAll only in the flag given to project::NewMarking.
void NewMarking(CommandHost&, int32_t);
void HighlightAll(CommandHost&, int32_t);
void EditMarking(CommandHost&, int32_t);
void Copy(CommandHost&, int32_t);
void PasteFromClipboard(CommandHost&, int32_t);
void InsertWithParameter(CommandHost&, int32_t);
// One handler for the whole mnuMirrorChars array and its context-menu twin; the index tells the
// items apart.
void MirrorChars(CommandHost&, int32_t index);
void Cut(CommandHost&, int32_t);
void Delete(CommandHost&, int32_t);

// Edit: pictures and tags
void InsertPicture(CommandHost&, int32_t);
void CopyPicture(CommandHost&, int32_t);
void PastePicture(CommandHost&, int32_t);
// Copies the picture and removes it without the question that DeletePicture asks.
void CutPicture(CommandHost&, int32_t);
void DeletePicture(CommandHost&, int32_t);
void RotatePicture(CommandHost&, int32_t);
void MirrorPictureX(CommandHost&, int32_t);
void MirrorPictureY(CommandHost&, int32_t);
void AlignPictureLeft(CommandHost&, int32_t);
void AlignPictureCenter(CommandHost&, int32_t);
void AlignPictureRight(CommandHost&, int32_t);
void InsertTag(CommandHost&, int32_t);
void DeleteTag(CommandHost&, int32_t);

// Edit: base plates, elements, strips, labels
void NewBasePlate(CommandHost&, int32_t);
void CopyBasePlate(CommandHost&, int32_t);
void PasteBasePlate(CommandHost&, int32_t);
void PasteBasePlateAsNewProject(CommandHost&, int32_t);
void CutBasePlate(CommandHost&, int32_t);
void DeleteBasePlate(CommandHost&, int32_t);
void NewElement(CommandHost&, int32_t);
void CopyElement(CommandHost&, int32_t);
void PasteElement(CommandHost&, int32_t);
void PasteElementAsNewBasePlate(CommandHost&, int32_t);
void PasteElementAsNewProject(CommandHost&, int32_t);
void CutElement(CommandHost&, int32_t);
void DeleteElement(CommandHost&, int32_t);
void CopyStripe(CommandHost&, int32_t);
void PasteStripe(CommandHost&, int32_t);
void PasteStripeAsNewElement(CommandHost&, int32_t);
void PasteStripeAsNewBasePlate(CommandHost&, int32_t);
void PasteStripeAsNewProject(CommandHost&, int32_t);
void CutStripe(CommandHost&, int32_t);
void DeleteStripe(CommandHost&, int32_t);
void CopyAll(CommandHost&, int32_t);
void PasteAll(CommandHost&, int32_t);
void CutAll(CommandHost&, int32_t);
void DeleteAll(CommandHost&, int32_t);

// View, output, extras
void Zoom(CommandHost&, int32_t);
void Devices(CommandHost&, int32_t);
void SpecialFeatures(CommandHost&, int32_t);
void PrinterSettings(CommandHost&, int32_t);
void HpglFileAccess(CommandHost&, int32_t);
void UserElements(CommandHost&, int32_t);
void ElementDesignerPl(CommandHost&, int32_t);
// Two rows of the command table lead here, mnuElementDesignerEn and mnuDesignerEn.
void ElementDesignerEn(CommandHost&, int32_t);
void SheetDesigner(CommandHost&, int32_t);
void EndlessDesigner(CommandHost&, int32_t);
void LabelLayout(CommandHost&, int32_t);
// The context menu's counterpart of LabelLayout. It only starts a timer, so the editor is not open
// when this returns.
void PopupLabelLayout(CommandHost&, int32_t);
void StripeLayout(CommandHost&, int32_t);
void ScaleFactor(CommandHost&, int32_t);
void PrintScreen(CommandHost&, int32_t);

// Options, window lists, help, tree
void Languages(CommandHost&, int32_t index);
void StandardFont(CommandHost&, int32_t);
void StandardSymbolFont(CommandHost&, int32_t);
void IgnoreRecognition(CommandHost&, int32_t);
void PlotMessage(CommandHost&, int32_t);
void PenDepots(CommandHost&, int32_t);
void ShowProjectExplorer(CommandHost&, int32_t);
void ShowLabelInfo(CommandHost&, int32_t);
void BasePlates(CommandHost&, int32_t index);
// The index is that of the item in the mnuProjects array, as it is for mnuBasePlates in
// BasePlates.
void Projects(CommandHost&, int32_t index);
void QuickStart(CommandHost&, int32_t);
void Manual(CommandHost&, int32_t);
void SupportPlates(CommandHost&, int32_t);
void Symbols1(CommandHost&, int32_t);
void Symbols2(CommandHost&, int32_t);
void IEC60417Symbols(CommandHost&, int32_t);
void ChineseSymbols(CommandHost&, int32_t);
void CheckForUpdates(CommandHost&, int32_t);
void Info(CommandHost&, int32_t);
// This and RenameBasePlate are reached from the tree's context menu alone; their rows have no
// other item.
void RenameProject(CommandHost&, int32_t);
void RenameBasePlate(CommandHost&, int32_t);

} // namespace MainWindow::Handlers

#include "model/ModelNeighbours.h"

namespace MainWindow::Handlers {

// Accepts anything callable without arguments, such as project::CopyBasePlate, and drops its
// result. An operation whose result decides what follows can't use it; NewBasePlate spells out its
// steps for that reason.
template <class Operation> void R2(Operation operation) {
    ModelNeighbours::Current().ClearHighlighting(true);
    // If this throws, R1 is skipped and the exception goes on to the caller, with the highlighting
    // already cleared.
    operation();
    R1();
}

} // namespace MainWindow::Handlers
