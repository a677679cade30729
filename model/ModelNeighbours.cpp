#include "model/ModelNeighbours.h"

#include "model/DeviceTypes.h"
#include "model/NeighbourState.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"

std::vector<int32_t> PlotterFixtures;

namespace ModelNeighbours {

namespace {

std::shared_ptr<Services>& Installed() {
    static std::shared_ptr<Services> services = std::make_shared<Services>();
    return services;
}

// The base plates a selection can lie on: the current one, or all with HighlightAllPlates.
template <class Visit> void ForSelectablePlates(Visit&& visit) {
    if (CurrentProject < 0 || static_cast<size_t>(CurrentProject) >= Projects.size())
        return;
    auto& plates = Projects[static_cast<size_t>(CurrentProject)].BasePlates;
    for (size_t b = 0; b < plates.size(); ++b) {
        if (HighlightAllPlates != FlagFalse || static_cast<int32_t>(b) == CurrentBasePlate)
            visit(plates[b]);
    }
}

} // namespace

Services& Current() {
    return *Installed();
}

void Install(std::shared_ptr<Services> services) {
    Installed() = services ? std::move(services) : std::make_shared<Services>();
}

void Services::ResetView() {
    LastProject = -1;
    ProjectNumber = 0;
    CurrentProject = -1;
    CurrentBasePlate = -1;
    CurrentSegment = -1;
    CurrentLabel = -1;
    CurrentTag = -1;
    CurrentMarking = -1;
    Current().SetCaption(AppTitle);
    Common::InitDeviceType();
    UndoRedo::InitUndo();
}

bool Services::NewBasePlate() {
    return project::NewBasePlate();
}

void Services::SaveProject(bool saveAs) {
    project::SaveProject(saveAs);
}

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

} // namespace ModelNeighbours
