/*
 * Holds the one set of services the project model calls back, and the defaults that keep the
 * model's state right without a user interface. Calls reach the installed object through
 * Current(), and defaults that need a redraw or caption go through it too. The selection defaults
 * change the records' Selected flags together with the shared counters, and the node defaults only
 * recompute a segment's Matching.
 */
#include "model/ModelNeighbours.h"

#include "model/DeviceTypes.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"

#include <algorithm>

namespace ModelNeighbours {

namespace {

// The holder is created on first use, so it is ready even for calls during static initialisation.
// Install never stores null in it, which is why Current can dereference it unchecked.
std::shared_ptr<Services>& Installed() {
    static std::shared_ptr<Services> services = std::make_shared<Services>();
    return services;
}

// The base plates a selection can lie on: the current one, or all with HighlightAllPlates.
template <class Visit> void ForSelectablePlates(Visit&& visit) {
    if (!HasCurrentProject())
        return;
    auto& plates = Projects[static_cast<size_t>(CurrentProject)].BasePlates;
    for (size_t b = 0; b < plates.size(); ++b) {
        if (HighlightAllPlates != FlagFalse || static_cast<int32_t>(b) == CurrentBasePlate)
            visit(plates[b]);
    }
}

} // namespace

// Fetch the reference anew for each use: Install drops the holder's ownership of the earlier
// object.
Services& Current() {
    return *Installed();
}

void Install(std::shared_ptr<Services> services) {
    Installed() = services ? std::move(services) : std::make_shared<Services>();
}

void Services::ResetView() {
    LastProject = -1;
    ProjectNumber = 0;
    ResetCurrentPosition();
    Current().SetCaption(AppTitle);
    Common::InitDeviceType();
    UndoRedo::InitUndo();
}

bool Services::NewBasePlate() {
    // The qualification is needed: a plain NewBasePlate() would find this member and recurse
    // without end.
    return project::NewBasePlate();
}

void Services::SaveProject(bool saveAs) {
    project::SaveProject(saveAs);
}

// With clearSegments false the segment highlights and their count stay. HighlightAllPlates has to
// be reset last, because ForSelectablePlates reads it; reset earlier, markings selected on the
// other plates would keep their flags.
void Services::ClearHighlighting(bool clearSegments) {
    if (clearSegments && SelectedSegmentCount > 0) {
        ForSelectablePlates([](BasePlateRecord& plate) {
            for (auto& segment : plate.Segments)
                segment.Selected = FlagFalse;
        });
        SelectedSegmentCount = 0;
    }
    ForSelectablePlates([](BasePlateRecord& plate) {
        for (auto& segment : plate.Segments) {
            for (auto& label : segment.Labels) {
                for (auto& marking : label.Markings)
                    marking.Selected = FlagFalse;
                for (auto& marking : label.RadialMarkings)
                    marking.Selected = FlagFalse;
            }
        }
    });
    SelectedTagCount = 0;
    SelectionFirst = -1;
    SelectionLast = -1;
    SelectedLabelName.clear();
    SelectedMarkingNo = -1;
    HighlightAllPlates = FlagFalse;
}

namespace {

// A segment without markings counts as matching, since nothing in it fails to fit.
bool AllMarkingsMatch(const SegmentRecord& segment) {
    for (const auto& label : segment.Labels) {
        for (const auto& marking : label.Markings) {
            if (marking.Matching == FlagFalse)
                return false;
        }
        for (const auto& marking : label.RadialMarkings) {
            if (marking.Matching == FlagFalse)
                return false;
        }
    }
    return true;
}

// Returns null for an index out of range or a printer project. Negative indices are rejected
// before each cast, which would turn them into huge unsigned values.
SegmentRecord* SegmentOfPrinterlessProject(int32_t projectIndex, int32_t basePlateIndex,
                                           int32_t segmentIndex) {
    if (projectIndex < 0 || static_cast<size_t>(projectIndex) >= Projects.size())
        return nullptr;
    auto& project = Projects[static_cast<size_t>(projectIndex)];
    if (Common::IsDeviceClass(project.DeviceType, Common::DeviceClass::Printer) || basePlateIndex < 0 ||
        static_cast<size_t>(basePlateIndex) >= project.BasePlates.size())
        return nullptr;
    auto& segments = project.BasePlates[static_cast<size_t>(basePlateIndex)].Segments;
    if (segmentIndex < 0 || static_cast<size_t>(segmentIndex) >= segments.size())
        return nullptr;
    return &segments[static_cast<size_t>(segmentIndex)];
}

} // namespace

// nextIndex is set before any return that reports false, so it holds the segment count whatever
// the result.
bool Services::AdvanceHighlight(int32_t& nextIndex) {
    auto& plate = CurrentBasePlateRecord();
    nextIndex = static_cast<int32_t>(plate.Segments.size());
    auto& label =
        plate.Segments.at(static_cast<size_t>(CurrentSegment)).Labels.at(static_cast<size_t>(CurrentLabel));
    const auto n = static_cast<int32_t>(label.TagPositions.size());
    if (!(label.LabelType == "Strip" || label.LabelType.starts_with("Endless")) || n == 0 ||
        CurrentMarking < 0)
        return false;
    // Last tag of the text field that holds the current marking: with n = 5 and CurrentMarking 7
    // this is 1 * 5 + 4 = 9, and the tag before it is 8.
    const int32_t last = (CurrentMarking / n) * n + n - 1;
    auto& markings = label.Markings;
    if (static_cast<size_t>(last) >= markings.size())
        return false;
    // Already selected: returning here keeps SelectedTagCount from counting the marking twice.
    if (markings[static_cast<size_t>(last)].Selected != FlagFalse)
        return true;
    // With a single tag, last - 1 would belong to the previous text field or be -1.
    if (n < 2 || markings[static_cast<size_t>(last - 1)].Selected == FlagFalse)
        return false;
    markings[static_cast<size_t>(last)].Selected = FlagTrue;
    ++SelectedTagCount;
    SelectionLast = std::max(SelectionLast, last);
    Current().RefreshView();
    Current().ProcessEvents();
    return true;
}

void Services::UpdateElementNodes(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex,
                                  bool allFit) {
    SegmentRecord* segment = SegmentOfPrinterlessProject(projectIndex, basePlateIndex, segmentIndex);
    if (segment == nullptr)
        return;
    // One misfit is enough to mark the segment, but one marking that fits again proves nothing
    // about the others, so clearing the mark takes a full scan. A segment not marked is left
    // unscanned.
    if (!allFit)
        segment->Matching = FlagFalse;
    else if (segment->Matching == FlagFalse)
        segment->Matching = ToFlag(AllMarkingsMatch(*segment));
}

void Services::UpdateElementNode(int32_t projectIndex, int32_t basePlateIndex, int32_t segmentIndex) {
    if (SegmentRecord* segment = SegmentOfPrinterlessProject(projectIndex, basePlateIndex, segmentIndex))
        segment->Matching = ToFlag(AllMarkingsMatch(*segment));
}

// Flag and index are reset together; the other fields of Picture keep their values.
void Services::ReleasePicture(MarkingRecord& marking) {
    marking.HasPicture = FlagFalse;
    marking.Picture.PictureIndex = -1;
}

// Only Picture is copied; the target's HasPicture stays as it was.
void Services::TransferPicture(const MarkingRecord& source, MarkingRecord& target) {
    target.Picture = source.Picture;
}

} // namespace ModelNeighbours
