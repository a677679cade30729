#pragma once
// The engraving tools the texts in scope need, and the dialog's tool picture: one position per tool
// of EngravingToolList, position 3 being the tool of the graphic and outline passes.

#include <cstdint>
#include <vector>

namespace EngraveProject {

// The positions the tool picture has; a further tool is engraved but not shown.
inline constexpr int32_t ToolPictureSize = 13;
// The tool index of the graphic and outline passes.
inline constexpr int32_t GraphicTool = 3;

struct ToolScope {
    bool AllSegments = true;
    bool AllTags = true;
    bool AllTexts = true;
};

struct ToolUse {
    std::vector<bool> Used;   // one entry per tool of EngravingToolList: a marking in scope uses it
    int32_t LastUsedTool = 0; // the highest used index; kept when no tool is used
};

// ToolUse.Used anew over the current base plate's filled markings in scope, straight and radial; a
// tool number outside 1 to toolCount marks nothing.
void FindUsedTools(ToolUse& use, int32_t toolCount, const ToolScope& scope);

// The marked positions of the picture (at most ToolPictureSize): the used tools unless oneTool, and
// the graphic tool as well with outlines or graphics to engrave.
std::vector<bool> UsedToolMarks(const ToolUse& use, bool oneTool, bool outlinesOrGraphics);
// The picture with position tool alone marked (none for -1).
std::vector<bool> CurrentToolMarks(const ToolUse& use, int32_t tool);

} // namespace EngraveProject
