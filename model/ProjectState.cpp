#include "model/ProjectState.h"

#include "platform/error/AppError.h"

std::vector<ProjectRecord> Projects;
Flag RadialMarkingMode = FlagFalse;

namespace {

template <class T> T& At(std::vector<T>& items, int32_t index, const char* what) {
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
    return CurrentBasePlateRecord().Segments.at(static_cast<size_t>(CurrentSegment));
}

LabelRecord& CurrentLabelRecord() {
    return CurrentSegmentRecord().Labels.at(static_cast<size_t>(CurrentLabel));
}

void ResetProjectState() {
    Projects.clear();
    LastProject = -1;
    ProjectNumber = 0;
    ResetCurrentPosition();
    RadialMarkingMode = FlagFalse;
}
