#pragma once
// The shared state of the project model: the open projects, the selection and output state the view
// and the output runs share with the model, the device, the working formats, the internal clipboard
// and the two undo histories. One instance each for the whole program; each line says who writes it
// (readers are many). The current indices, LastProject and ProjectNumber are declared with the
// program globals (shell/ProgramGlobals.h); the types of the records live beside their rules.

#include "data/MarkingFormats.h"
#include "data/ProjectRecords.h"
#include "model/ClipboardRecords.h"
#include "model/DesignerUndo.h"
#include "model/DeviceTypes.h"
#include "model/OutputFlags.h"
#include "model/OutputRows.h"
#include "model/UndoRedo.h"
#include "shell/ProgramGlobals.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The open projects.
// Written by project::AddProject and RemoveProject (ProjectLifecycle.cpp), AddProjectSlot
// (ProjectOpenSave.cpp), ResetProjectState; the tree's drag and drop and the element designer's
// test project add and remove entries; every editing command changes the records.
extern std::vector<ProjectRecord> Projects; // indices 0 to LastProject
// The current label is worked on through its radial markings (CurrentMarking then indexes them).
// Written by the view's FindTagAtPoint (view/VisuNavigation.cpp), the marking editor and the endless
// count; reset by ResetProjectState.
extern Flag RadialMarkingMode;

// The selection of the marking view; the Selected flags of the records always agree with them. The
// view's highlighting (view/Highlighting*.cpp) writes them; the model's default ClearHighlighting and
// AdvanceHighlight (ModelNeighbours.cpp), AddBasePlate, AddEndlessTags and the main window's endless
// count and typing adjust them after the commands that change the selected tags.
// Written by the view's MarkSegment, SetSegmentHighlightsOff and ResetToStartState; ClearHighlighting.
extern int32_t SelectedSegmentCount;
// Written by the view's highlighting and its range selections; AddBasePlate, AddEndlessTags,
// GrowEndlessLabel (mainwindow/SurfaceTyping.cpp); ClearHighlighting and AdvanceHighlight.
extern int32_t SelectedTagCount; // selected markings, 0 = none
// Written by the view's HighlightEntry and ClearDescription; AddEndlessTags, AlterEndlessCount
// (mainwindow/EndlessCount.cpp); ClearHighlighting. SelectionLast by GrowEndlessLabel and
// AdvanceHighlight too.
extern int32_t SelectionFirst; // first and last marking index of the selection in each selected label
extern int32_t SelectionLast;
// Written by the view's HighlightEntry and ClearDescription; ClearHighlighting.
extern std::string SelectedLabelName;
// Written by the view's HighlightEntry and ClearDescription; ClearHighlighting.
extern int32_t SelectedMarkingNo;
// Written by the view's HighlightEntry, HighlightAllOf and ClearDescription; ClearHighlighting.
extern Flag HighlightAllPlates; // the selection spans every base plate of the project
// The selected tags and the empty markings of their range on the following base plates of the same
// name, as the last count of the selection's continuation left it.
// Written by the view's CountHighlightedLines and ClearDescription.
extern int32_t SelectionCursor;

// Horizontal scroll position of an endless strip, in tags.
// Written by the view's scrolling (view/VisuZoom.cpp); reset by AddBasePlate and InitViews.
extern int32_t EndlessScroll;
// The base plate the output dialogs last prepared; -1 makes them prepare afresh.
// Written by the plot and engrave runs (PlotBasePlate, EngraveBasePlate); reset by RemoveBasePlate,
// LoadProjectDevice and the tree's RemoveDraggedBasePlate.
extern int32_t LastOutputBasePlate;
// A plot or engrave run is in progress: OK starts nothing and Cancel asks it to stop.
// Written by the plot run (PlotBasePlate), the engrave run (BeginRun, EndRun), the print dialog's
// PrintBasePlate; cleared when the output and print dialogs load.
extern bool OutputRunning;
// The operator asked the running output to stop; the passes and waits read it at their checkpoints.
// Set by the Cancel and close handlers of the plot, engrave and print dialogs; cleared by the runs
// when they start and end.
extern bool OutputStopRequested;

// The output flags of the current base plate, indexed [segment][label]; empty for a free segment.
// Built by OutputFlags::SetupOutputFlags; the Set*/Clear* functions of OutputFlags.cpp, called by
// the output dialogs, change the entries.
extern std::vector<std::vector<LabelOutputFlags>> OutputFlagTable;
// The texts that do not fit their marking areas go into the output too: the operator chose to produce
// the base plate anyway (Common::ConfirmPrint). Set by OutputFlags::ProduceUnfitTexts; cleared by
// OutputFlags::SetupOutputFlags.
extern bool UnfitTextsProduced;
// Per segment of the current base plate: the number of further strips that continue its first strip.
// Written by Common::BuildOutputRows.
extern std::vector<int32_t> OutputRowCounts;
// Indexed [label][segment]: an entry for every label index up to the largest among the segments (one
// row of entries when no segment holds an element). Written by Common::BuildOutputRows.
extern std::vector<std::vector<OutputRow>> OutputRows;

// The current device and the device types' state.
// Written by DeviceTypes.cpp (InitDeviceType, MakeDeviceCurrent, SetDeviceType, RenewDeviceName,
// SetWorkArea); the devices dialog's Ok and Cancel (output/device/DeviceTypeChoice.cpp) set
// ChosenDeviceType, the printer settings' Store the printer, the text project reader the device.
extern DeviceStateRecord DeviceState;
// The fixture codes of the open output device, one per fixture position; 0 = no fixture there.
// Written by the output device's fixture query (output/device/NVPlotCallsFixtures.cpp).
extern std::vector<int32_t> PlotterFixtures;
// The plotter-library name of the current font. Written only by Fonts::FixPlotterFont.
extern std::string CurrentPlotterFont;

// The working formats of the marking editor, the formats of the marking being edited: the straight
// one, or the radial one while RadialMarkingMode is set. Written by the marking editor
// (WorkingFormat.cpp, WorkingFormatControls.cpp, DeviceFrames.cpp, MarkingApply::Cancel, the format
// toolbar), the main window's format toolbar (mainwindow/FormatBoxes.cpp) and typing, the model's
// FitMarking and FitRadialMarking, and the rating-plate import.
extern MarkingFormat WorkingMarkingFormat;
extern RadialMarkingFormat WorkingRadialMarkingFormat;

// The internal clipboard, one record per kind of copied thing. Written by the copy commands
// (ProjectCopy.cpp: CopyBasePlate, CopySegment, CopyStrip, CopySelection, CopyAll); PasteSegment and
// CheckElementDeviceType adjust SegmentCopy, the main window's MirrorChars MarkingsCopy; the view's
// CopyPicture and RemovePictures (view/Images*.cpp) PictureCopy and the pictures of AllMarkingsCopy.
extern BasePlateCopyRecord BasePlateCopy;
extern SegmentCopyRecord SegmentCopy;
extern StripCopyRecord StripCopy;
extern MarkingsCopyRecord<MarkingFormat> MarkingsCopy;
// Width is the ring width (OuterRight - InnerRight), Height the outer radius (OuterRight - CenterX).
extern MarkingsCopyRecord<RadialMarkingFormat> RadialMarkingsCopy;
extern AllMarkingsCopyRecord AllMarkingsCopy;
extern PictureCopyRecord PictureCopy;

namespace project {

// Set by the fixture recognition of the new-base-plate command (ProjectBasePlates.cpp:
// NewBasePlate, AddBasePlateOfFixtures, AddNamedBasePlate); cleared by InitViews.
extern bool basePlateFromFixture;
extern bool useFirstFixtureId;

} // namespace project

namespace UndoRedo {

// The undo ring of the current project. Written only by UndoRedo.cpp (InitUndo, SaveUndoState,
// DiscardNewestStep, Undo, Redo, SwapState, ClearSelection).
extern std::array<ProjectUndoStep, ProjectUndoSteps> projectUndo;
extern int32_t projectUndoIndex; // the newest step; -1 = empty ring
extern Flag undoAvailable;
extern Flag redoAvailable;

// The undo history of the two layout editors. Written only by DesignerUndo.cpp (InitDesignerUndo,
// SaveDesignerUndoState, UndoDesigner, RedoDesigner, ClearDesignerSelection).
extern std::array<DesignerUndoStep, DesignerUndoSteps> designerUndo;
extern int32_t designerUndoIndex; // the newest step; -1 = empty

} // namespace UndoRedo

// The records at the current position. They throw AppError (subscript out of range) when the
// position does not exist.
ProjectRecord& CurrentProjectRecord();
BasePlateRecord& CurrentBasePlateRecord();
// The segment and the label at the current position; they throw std::out_of_range when the current
// base plate lacks them.
SegmentRecord& CurrentSegmentRecord();
LabelRecord& CurrentLabelRecord();

// True when CurrentProject indexes an open project.
bool HasCurrentProject();

// The start-up state: no project, every current index -1.
void ResetProjectState();
