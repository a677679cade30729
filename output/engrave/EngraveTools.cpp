/*
 * Finds which engraving tools the current base plate's markings need and turns that into marks for
 * the tool picture. FindUsedTools fills a ToolUse, and UsedToolMarks and CurrentToolMarks read its
 * size and entries, so it has to run before them. Tool numbers in the markings count from 1, while
 * positions in Used and in the picture count from 0.
 */
#include "output/engrave/EngraveTools.h"

#include "model/ProjectState.h"

#include <algorithm>

namespace EngraveProject {

namespace {

// Tool number 3 sets entry 2. Zero, negative numbers and numbers beyond the list are ignored.
void MarkTool(ToolUse& use, int32_t toolNumber) {
    if (toolNumber >= 1 && static_cast<std::size_t>(toolNumber) <= use.Used.size())
        use.Used[static_cast<std::size_t>(toolNumber) - 1] = true;
}

// Markings are assigned to tags in turn: with 4 tag positions, entry 6 belongs to tag 6 % 4 = 2.
// The test for an empty list prevents a division by zero.
bool TagInScope(const LabelRecord& label, std::size_t entry, const ToolScope& scope) {
    if (scope.AllTags)
        return true;
    if (label.TagPositions.empty())
        return false;
    return label.TagPositions[entry % label.TagPositions.size()].Selected != FlagFalse;
}

template <class Marking>
void MarkMarkings(ToolUse& use, const LabelRecord& label, const std::vector<Marking>& markings,
                  const ToolScope& scope) {
    for (std::size_t j = 0; j < markings.size(); ++j) {
        const Marking& marking = markings[j];
        if (marking.Filled != FlagFalse && TagInScope(label, j, scope) &&
            (scope.AllTexts || marking.Selected != FlagFalse))
            MarkTool(use, marking.Format.EngravingTool);
    }
}

std::size_t PictureSize(const ToolUse& use) {
    return std::min(use.Used.size(), static_cast<std::size_t>(ToolPictureSize));
}

} // namespace

void FindUsedTools(ToolUse& use, int32_t toolCount, const ToolScope& scope) {
    // A negative count gives an empty list. Without a valid current base plate the entries all
    // stay false.
    use.Used.assign(static_cast<std::size_t>(std::max(toolCount, 0)), false);
    if (HasCurrentProject() && CurrentBasePlate >= 0 &&
        static_cast<std::size_t>(CurrentBasePlate) < CurrentProjectRecord().BasePlates.size()) {
        for (const SegmentRecord& segment : CurrentBasePlateRecord().Segments) {
            if (segment.ElementName.empty() || (!scope.AllSegments && segment.Selected == FlagFalse))
                continue;
            for (const LabelRecord& label : segment.Labels) {
                if (label.HasMarkings != FlagFalse)
                    MarkMarkings(use, label, label.Markings, scope);
                if (label.HasRadialMarkings != FlagFalse)
                    MarkMarkings(use, label, label.RadialMarkings, scope);
            }
        }
    }
    // Searches from the end, so the first hit is the highest index: with entries 0 and 2 used,
    // LastUsedTool becomes 2.
    for (std::size_t i = use.Used.size(); i-- > 0;) {
        if (use.Used[i]) {
            use.LastUsedTool = static_cast<int32_t>(i);
            break;
        }
    }
}

std::vector<bool> UsedToolMarks(const ToolUse& use, bool oneTool, bool outlinesOrGraphics) {
    std::vector<bool> marks(PictureSize(use), false);
    // With one tool for everything the picture stays unmarked, the graphic tool included.
    if (oneTool)
        return marks;
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i] = use.Used[i];
    // The size test matters for short tool lists: with three tools there is no position 3 to mark.
    if (outlinesOrGraphics && marks.size() > static_cast<std::size_t>(GraphicTool))
        marks[GraphicTool] = true;
    return marks;
}

std::vector<bool> CurrentToolMarks(const ToolUse& use, int32_t tool) {
    std::vector<bool> marks(PictureSize(use), false);
    if (tool >= 0 && static_cast<std::size_t>(tool) < marks.size())
        marks[static_cast<std::size_t>(tool)] = true;
    return marks;
}

} // namespace EngraveProject
