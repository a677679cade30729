/*
 * Keeps pictures attached to markings that travel over the internal clipboard. TakePictures
 * records the project's file name and picture table at copy time; MapPicture later uses the old
 * number to find the path, and the path to find the present number. MovePictures is independent of
 * this and shifts only the paint positions.
 */
#include "model/PictureCarry.h"

#include "data/CheckedMath.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"

#include <algorithm>

namespace project {

namespace {

// Either sign is enough: a set flag with number -1 also counts, and MapPicture then releases the
// picture.
bool CarriesPicture(const MarkingRecord& marking) {
    return marking.HasPicture != FlagFalse || marking.Picture.PictureIndex >= 0;
}

} // namespace

CopiedPictures TakePictures() {
    const ProjectRecord& project = CurrentProjectRecord();
    CopiedPictures copied{project.FileName, project.Pictures};
    // Keeps just the entries in use: LastPicture 2 leaves three, LastPicture -1 leaves none.
    copied.Pictures.resize(static_cast<size_t>(std::max(project.LastPicture + 1, 0)));
    return copied;
}

void MapPicture(const CopiedPictures& copied, MarkingRecord& marking) {
    if (!CarriesPicture(marking))
        return;
    const ProjectRecord& project = CurrentProjectRecord();
    const int32_t n = marking.Picture.PictureIndex;
    if (project.FileName == copied.ProjectFile && n >= 0 && static_cast<size_t>(n) < copied.Pictures.size() &&
        !copied.Pictures[static_cast<size_t>(n)].empty()) {
        const std::string& path = copied.Pictures[static_cast<size_t>(n)];
        // Entries beyond LastPicture are not searched, and the clamp keeps the end iterator inside
        // the table.
        const auto last =
            project.Pictures.begin() +
            std::clamp<int32_t>(project.LastPicture + 1, 0, static_cast<int32_t>(project.Pictures.size()));
        const auto found = std::find(project.Pictures.begin(), last, path);
        if (found != last) {
            // A picture copied as number 3 whose path now stands at entry 1 gets number 1.
            marking.Picture.PictureIndex = static_cast<int32_t>(found - project.Pictures.begin());
            return;
        }
    }
    Neighbours().ReleasePicture(marking);
}

void MapPictures(const CopiedPictures& copied, LabelRecord& label) {
    for (MarkingRecord& marking : label.Markings)
        MapPicture(copied, marking);
}

void MovePictures(LabelRecord& label, int32_t dx, int32_t dy) {
    for (MarkingRecord& marking : label.Markings) {
        if (!CarriesPicture(marking))
            continue;
        marking.Picture.PictureLeft = CheckedMath::Add(marking.Picture.PictureLeft, dx);
        marking.Picture.PictureTop = CheckedMath::Add(marking.Picture.PictureTop, dy);
    }
}

} // namespace project
