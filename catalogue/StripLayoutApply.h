#pragma once
// What the strip layout editor does with its runs on the current segment's element: Apply lays them
// out on the strip (in an open project the current label alone, with an undo step; in a designer
// every strip of the name, stored in the user file at once), and Save layout stores the element
// with the divided strip as a user element, over the current one or as a copy under a new name.
//
// Either keeps the segment and the strip's name as they were before its first change and puts them
// back when the user file's transaction is rolled back, so that the project never names what the
// user file does not hold.

#include "catalogue/SaveAsUserElement.h"
#include "catalogue/StripRuns.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace StripLayout {

// The editor's work: the strip's name (StripeLabelName), its runs and the inset of its markings.
struct StripEdit {
    std::string stripeLabelName;
    Runs runs;
    int32_t margin = 0;
};

// The labels a step changes, by index: with all, every label of the name; otherwise the current
// label, when it has the name.
std::vector<std::size_t> LabelsInScope(const SegmentRecord& segment, int32_t currentLabel,
                                       const std::string& stripeLabelName, bool all);

// No markings and no separators; shapes, radial markings and drillings stay.
void EraseStripe(SegmentRecord& segment, const std::vector<std::size_t>& scope);
// One separator at the end of every label of the runs, across the whole strip.
void AddSeparators(SegmentRecord& segment, const std::vector<std::size_t>& scope, const Runs& runs);
// A marking on every piece between the separators that is wide enough.
void AddMarkings(int32_t segmentIndex, const std::vector<std::size_t>& scope);
// One marking per tag, inset by the margin on every side.
void AddTagMarkings(SegmentRecord& segment, const std::vector<std::size_t>& scope, int32_t margin);

// The runs laid out on the labels in scope of the current segment, or one marking per tag when there
// are none; the current label's HasLayout says which.
void LayOut(const StripEdit& edit, bool all);

// Apply; true when the editor closes, false after a roll-back.
bool Apply(const StripEdit& edit);

// Whether the current base plate is one of the designers' plates (the catalogue's BasePlates.Designer).
bool OnDesignerBasePlate();

using SaveResult = Catalogue::SaveResult;

// Save layout under the name in the list box, which stands for target: another user element is
// refused (msg054), the current one is overwritten once the operator agrees (msg053), and a new
// name makes the current element a copy of that name, stripeLabelName following its strip.
SaveResult SaveLayout(StripEdit& edit, const std::string& name, Catalogue::SaveAsTarget target);

} // namespace StripLayout
