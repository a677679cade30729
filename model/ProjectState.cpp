/*
 * Holds the one instance of the state shared around the project model and resolves the current
 * indices to records. The accessors build on each other, from project through base plate and
 * segment to label, and check each index on the way, so a position that does not exist ends in an
 * exception. They return references into vectors, which adding or removing elements can
 * invalidate.
 */
#include "model/ProjectState.h"

#include "platform/error/AppError.h"

std::vector<ProjectRecord> Projects;
Flag RadialMarkingMode = FlagFalse;

int32_t SelectedSegmentCount = 0;
int32_t SelectedTagCount = 0;
int32_t SelectionFirst = -1;
int32_t SelectionLast = -1;
std::string SelectedLabelName;
int32_t SelectedMarkingNo = -1;
Flag HighlightAllPlates = FlagFalse;
int32_t SelectionCursor = 0;

int32_t EndlessScroll = 0;
int32_t LastOutputBasePlate = -1;
bool OutputRunning = false;
bool OutputStopRequested = false;

std::vector<std::vector<LabelOutputFlags>> OutputFlagTable;
bool UnfitTextsProduced = false;
std::vector<int32_t> OutputRowCounts;
std::vector<std::vector<OutputRow>> OutputRows;

DeviceStateRecord DeviceState;
std::vector<int32_t> PlotterFixtures;
std::string CurrentPlotterFont;

MarkingFormat WorkingMarkingFormat;
RadialMarkingFormat WorkingRadialMarkingFormat;

BasePlateCopyRecord BasePlateCopy;
SegmentCopyRecord SegmentCopy;
StripCopyRecord StripCopy;
MarkingsCopyRecord<MarkingFormat> MarkingsCopy;
MarkingsCopyRecord<RadialMarkingFormat> RadialMarkingsCopy;
AllMarkingsCopyRecord AllMarkingsCopy;
PictureCopyRecord PictureCopy;

namespace project {

bool basePlateFromFixture = false;
bool useFirstFixtureId = false;

} // namespace project

namespace UndoRedo {

std::array<ProjectUndoStep, ProjectUndoSteps> projectUndo;
int32_t projectUndoIndex = -1;
Flag undoAvailable = FlagFalse;
Flag redoAvailable = FlagFalse;

std::array<DesignerUndoStep, DesignerUndoSteps> designerUndo;
int32_t designerUndoIndex = -1;

} // namespace UndoRedo

namespace {

template <class T> T& At(std::vector<T>& items, int32_t index, const char* what) {
    // Both bounds are checked before the access: with two projects, 2 and -1 both throw, the
    // latter with the text "No project at index -1".
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        throw AppError(ErrSubscriptOutOfRange,
                       std::string("No ") + what + " at index " + std::to_string(index));
    return items[static_cast<size_t>(index)];
}

} // namespace

bool HasCurrentProject() {
    return CurrentProject >= 0 && static_cast<size_t>(CurrentProject) < Projects.size();
}

ProjectRecord& CurrentProjectRecord() {
    return At(Projects, CurrentProject, "project");
}

BasePlateRecord& CurrentBasePlateRecord() {
    return At(CurrentProjectRecord().BasePlates, CurrentBasePlate, "base plate");
}

SegmentRecord& CurrentSegmentRecord() {
    // An index of -1 becomes the largest size_t in the cast, so at() rejects it without a separate
    // test for negative values.
    return CurrentBasePlateRecord().Segments.at(static_cast<size_t>(CurrentSegment));
}

LabelRecord& CurrentLabelRecord() {
    return CurrentSegmentRecord().Labels.at(static_cast<size_t>(CurrentLabel));
}

void ResetProjectState() {
    // Emptying the vector first already makes HasCurrentProject false, whatever CurrentProject
    // still holds. References to project records taken earlier dangle from here on.
    Projects.clear();
    LastProject = -1;
    ProjectNumber = 0;
    ResetCurrentPosition();
    RadialMarkingMode = FlagFalse;
}
