// Building the current project from a 5.0 or 5.1 file read into the current records.

#include "projectfiles/ProjectFileFormat.h"

#include "platform/error/QuotedText.h"

namespace ProjectFile {

namespace {

// Only FlagFalse empties the array; a flag with another stored value leaves the items as they were
// read.
template <class T> void KeepIfFlagged(std::vector<T>& items, Flag flag) {
    if (flag == FlagFalse)
        items.clear();
}

// A 5.0 label: no radial markings, no reserved text, and only the component arrays its flags name.
std::optional<std::string> ConvertLabel50(LabelRecord& label) {
    label.HasRadialMarkings = FlagFalse;
    label.RadialMarkings.clear();
    label.ReservedText.clear();
    KeepIfFlagged(label.Markings, label.HasMarkings);
    KeepIfFlagged(label.Shapes, label.HasShapes);
    KeepIfFlagged(label.Separators, label.HasSeparators);
    KeepIfFlagged(label.Drillings, label.HasDrillings);
    // The arrays are counted only after the flags have emptied the unused ones, so leftovers
    // behind a FlagFalse cannot fail the label. With 4 tags, 8 markings pass as two blocks and 6
    // fail (6 % 4 is 2). Testing for zero tags first keeps the remainder from dividing by zero.
    const std::size_t tags = label.TagPositions.size();
    for (std::size_t count :
         {label.Markings.size(), label.Shapes.size(), label.Separators.size(), label.Drillings.size()}) {
        if (count != 0 && (tags == 0 || count % tags != 0))
            return "the label " + Quoted(label.LabelName) + " holds " + std::to_string(count) +
                   " components for its " + std::to_string(tags) + " tags";
    }
    return std::nullopt;
}

// A segment without an element name loses its labels and engraving before the labels are checked,
// so what it held cannot stop the conversion.
std::optional<std::string> ConvertSegment(Version version, SegmentRecord& segment) {
    segment.Matching = FlagTrue;
    if (segment.ElementName.empty()) {
        segment.Labels.clear();
        segment.Engraving = {};
        return std::nullopt;
    }
    // Labels of 5.1 need nothing more here: the reader has already checked their blocks, which it
    // leaves undone for 5.0.
    if (version != Version::V50)
        return std::nullopt;
    for (auto& label : segment.Labels) {
        if (auto problem = ConvertLabel50(label))
            return problem;
    }
    return std::nullopt;
}

} // namespace

void StartView(BasePlateRecord& plate, float zoom) {
    plate.ViewX = 0;
    plate.ViewY = 0;
    plate.Zoom = zoom;
}

// The result grows in a local record and is moved into converted at the very end, so a returned
// reason leaves the caller's record untouched.
std::optional<std::string> ConvertOldProject(Version version, const ProjectRecord& old,
                                             const std::string& path, float defaultZoom,
                                             ProjectRecord& converted) {
    ProjectRecord project;
    if (old.FileName == path) {
        project.Modified = old.Modified;
        project.FileName = old.FileName;
    } else {
        project.Modified = FlagTrue;
        project.FileName = path;
    }
    project.DeviceType = old.DeviceType;
    project.LastBasePlate = old.LastBasePlate;
    // With 3 base plates, -1 to 2 pass and 3 is refused. This must come before the copying below,
    // whose end iterator would otherwise run past the array.
    if (old.LastBasePlate < -1 || old.LastBasePlate >= static_cast<int64_t>(old.BasePlates.size()))
        return "LastBasePlate " + std::to_string(old.LastBasePlate) + " names more base plates than the " +
               std::to_string(old.BasePlates.size()) + " of the file";
    // A 5.0 file stores no pictures; -1 makes the copy below an empty range.
    project.LastPicture = version == Version::V50 ? -1 : old.LastPicture;
    if (project.LastPicture < -1 || project.LastPicture >= static_cast<int64_t>(old.Pictures.size()))
        return "LastPicture " + std::to_string(project.LastPicture) + " names more pictures than the " +
               std::to_string(old.Pictures.size()) + " of the file";
    project.Pictures.assign(old.Pictures.begin(), old.Pictures.begin() + (project.LastPicture + 1));
    // Base plates beyond the index are dropped: 5 plates with LastBasePlate 2 leave the first 3.
    project.BasePlates.assign(old.BasePlates.begin(), old.BasePlates.begin() + (project.LastBasePlate + 1));
    // The reader has refused an empty array, but an index of -1 still selects nothing from a
    // filled one.
    if (project.BasePlates.empty())
        return std::string("the file names no base plate");
    for (auto& plate : project.BasePlates) {
        StartView(plate, defaultZoom);
        for (auto& segment : plate.Segments) {
            if (auto problem = ConvertSegment(version, segment))
                return problem;
        }
    }
    converted = std::move(project);
    return std::nullopt;
}

} // namespace ProjectFile
