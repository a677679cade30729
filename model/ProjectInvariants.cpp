/*
 * Compares the counts, flags and indices of the project state and returns the first disagreement
 * as text, or an empty string when there is none. The check goes down from projects through base
 * plates and segments to labels, and the levels above a label put its position in front of the
 * message. The current indices come last, as a walk that takes each array bound from the record
 * chosen one step earlier. It only reads, so it can run between any two complete changes.
 */
#include "model/ProjectInvariants.h"

#include "model/ProjectState.h"

#include <vector>

namespace {

// These types fill their whole grid, so their tag count must match it exactly.
bool IsGridType(const std::string& labelType) {
    return labelType == "Tag" || labelType == "Strip" || labelType == "Container";
}

// Matched by prefix, so each type name beginning with Endless falls under the looser rule of at
// least one tag.
bool IsEndlessType(const std::string& labelType) {
    return labelType.starts_with("Endless");
}

// Component arrays: present exactly when flagged, n * c entries.
template <class T>
std::string CheckComponents(const std::vector<T>& items, Flag flag, size_t tags, const std::string& what) {
    // A flagged array may still be empty as long as the label has tags, since zero entries are
    // zero whole blocks.
    if (flag == FlagFalse)
        return items.empty() ? "" : what + " present without its flag";
    // The zero test must stand first, as a remainder by zero is undefined. With 4 tags, 12 entries
    // pass and 10 do not.
    if (tags == 0 || items.size() % tags != 0)
        return what + " not a whole number of blocks of the tag count";
    return "";
}

std::string CheckMarkingBlocks(const LabelRecord& label) {
    const size_t n = label.TagPositions.size();
    for (size_t i = 0; i < label.Markings.size(); ++i) {
        // The expression i - i % n is the first entry of the block: with 4 tags, entry 6 is
        // compared with entry 4. The caller makes sure that n is not zero.
        if (label.Markings[i].MarkingNo != label.Markings[i - i % n].MarkingNo)
            return "marking " + std::to_string(i) + " has another MarkingNo than its block";
    }
    for (size_t i = 0; i < label.RadialMarkings.size(); ++i) {
        if (label.RadialMarkings[i].MarkingNo != label.RadialMarkings[i - i % n].MarkingNo)
            return "radial marking " + std::to_string(i) + " has another MarkingNo than its block";
    }
    return "";
}

std::string CheckTagCount(const LabelRecord& label) {
    const size_t n = label.TagPositions.size();
    // A negative product is raised to 0 before the cast, which would otherwise make it a huge
    // count.
    const size_t grid = static_cast<size_t>(std::max(0, label.HCount * label.VCount));
    const bool laidOut = label.Orientation >= 1 && label.Orientation <= 8;
    // Outside orientations 1 to 8 a label counts as not laid out: it must have no tags, and the
    // rules by type are not applied.
    if (!laidOut)
        return n == 0 ? "" : "tags on a label without a valid orientation";
    if (IsGridType(label.LabelType) && n != grid)
        return "tag count is not HCount x VCount";
    // An odd grid may be split either way: 3 x 5 gives 15 places, so 7 or 8 tags pass. With 12
    // places both halves are 6.
    if (label.LabelType == "Alternate" && n != grid / 2 && n != (grid + 1) / 2)
        return "alternate label does not hold half of its grid";
    // An endless label starts with one view of HCount x VCount tags and grows by columns beyond it.
    if (IsEndlessType(label.LabelType) && n == 0)
        return "endless label without tags";
    return "";
}

std::string CheckLabel(const LabelRecord& label) {
    const size_t n = label.TagPositions.size();
    // All six results are worked out before the loop looks at the first, so each check has to cope
    // with a label that fails another one, such as one without tags. The order decides which
    // problem is reported.
    for (auto problem :
         {CheckTagCount(label), CheckComponents(label.Markings, label.HasMarkings, n, "Markings"),
          CheckComponents(label.RadialMarkings, label.HasRadialMarkings, n, "RadialMarkings"),
          CheckComponents(label.Shapes, label.HasShapes, n, "Shapes"),
          CheckComponents(label.Separators, label.HasSeparators, n, "Separators"),
          CheckComponents(label.Drillings, label.HasDrillings, n, "Drillings")}) {
        if (!problem.empty())
            return problem;
    }
    // Without tags the block check would divide by zero. Nothing is missed, because the component
    // checks have already shown both marking arrays to be empty.
    return n == 0 ? "" : CheckMarkingBlocks(label);
}

std::string CheckProject(const ProjectRecord& project) {
    // LastBasePlate is the highest index, not a count: three plates need 2, and an empty array
    // needs -1.
    if (project.BasePlates.size() != static_cast<size_t>(project.LastBasePlate + 1))
        return "BasePlates does not hold LastBasePlate + 1 records";
    if (project.Pictures.size() != static_cast<size_t>(project.LastPicture + 1))
        return "Pictures does not hold LastPicture + 1 entries";
    for (size_t b = 0; b < project.BasePlates.size(); ++b) {
        const auto& plate = project.BasePlates[b];
        const std::string where = "base plate " + std::to_string(b);
        if (plate.Segments.empty())
            return where + " has no segment";
        for (size_t s = 0; s < plate.Segments.size(); ++s) {
            const auto& segment = plate.Segments[s];
            // The reverse is accepted: a segment may name an element and have no labels.
            if (segment.ElementName.empty() && !segment.Labels.empty())
                return where + ", segment " + std::to_string(s) + ": free segment with labels";
            for (size_t l = 0; l < segment.Labels.size(); ++l) {
                const auto problem = CheckLabel(segment.Labels[l]);
                if (!problem.empty())
                    return where + ", segment " + std::to_string(s) + ", label " + std::to_string(l) + ": " +
                           problem;
            }
        }
    }
    return "";
}

// Each current index lies inside its array or is -1; below a -1 every index is -1.
std::string CheckCurrentIndices() {
    // The order matters, because the bound for each index comes from the record that the index
    // before it selects.
    const std::vector<std::pair<const char*, int32_t>> chain{
        {"CurrentProject", CurrentProject}, {"CurrentBasePlate", CurrentBasePlate},
        {"CurrentSegment", CurrentSegment}, {"CurrentLabel", CurrentLabel},
        {"CurrentTag", CurrentTag},         {"CurrentMarking", CurrentMarking}};
    size_t bound = Projects.size();
    const ProjectRecord* project = nullptr;
    const BasePlateRecord* plate = nullptr;
    const SegmentRecord* segment = nullptr;
    const LabelRecord* label = nullptr;
    for (size_t level = 0; level < chain.size(); ++level) {
        const auto [name, index] = chain[level];
        // The value -1 passes as nothing being current. The sign is tested before the cast, so a
        // negative index is not compared as a huge number.
        if (index < -1 || (index >= 0 && static_cast<size_t>(index) >= bound))
            return std::string(name) + " out of range";
        if (index == -1) {
            // The level test in the loop condition limits this to a missing project, where the
            // five later indices must all be -1.
            for (size_t below = level + 1; level == 0 && below < chain.size(); ++below) {
                if (chain[below].second != -1)
                    return std::string(chain[below].first) + " set without a current project";
            }
            return "";
        }
        const auto i = static_cast<size_t>(index);
        // A level is reached only after the one above had a valid index, so the pointer used in
        // each case has been set.
        switch (level) {
        case 0:
            project = &Projects[i];
            bound = project->BasePlates.size();
            break;
        case 1:
            plate = &project->BasePlates[i];
            bound = plate->Segments.size();
            break;
        case 2:
            segment = &plate->Segments[i];
            bound = segment->Labels.size();
            break;
        case 3:
            label = &segment->Labels[i];
            bound = label->TagPositions.size();
            break;
        case 4:
            // CurrentMarking indexes the radial or the straight array depending on the mode, so
            // switching the mode can put an unchanged index out of range.
            bound = RadialMarkingMode != FlagFalse ? label->RadialMarkings.size() : label->Markings.size();
            break;
        default:
            break;
        }
    }
    return "";
}

} // namespace

std::string CheckProjectInvariants() {
    // With no project open LastProject has to be -1, which makes the expected size 0.
    if (Projects.size() != static_cast<size_t>(LastProject + 1))
        return "Projects does not hold LastProject + 1 records";
    for (size_t p = 0; p < Projects.size(); ++p) {
        const auto problem = CheckProject(Projects[p]);
        if (!problem.empty())
            return "project " + std::to_string(p) + ", " + problem;
    }
    // Comes after the project checks, so a damaged record is reported before an index that points
    // into it.
    return CheckCurrentIndices();
}
