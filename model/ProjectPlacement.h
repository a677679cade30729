#pragma once
// Placing a catalogue or user element into segments of the current base plate: the labels, their
// tags by orientation, and their components.

#include "data/ProjectRecords.h"
#include "model/TagGrid.h"

#include <cstdint>
#include <string>

namespace project {

// The highest number of tags (and component entries) of one label.
constexpr int32_t MaxLabelEntries = 32767;
// The length an endless label's tag columns are counted over.
constexpr int32_t EndlessLength = 1010000;

// Places the element into the current segment (segment 0 when none), or from there into every
// following segment with allSegments. False when the element has no label rows or an error ended it.
bool AddElement(const std::string& elementName, int32_t fixtureId, Flag userElement,
                const std::string& manufacturerName, Flag allSegments, Flag treeNode);
// Lays the tags of a label of the current base plate out from a turned grid.
void AddLabels(int32_t segmentIndex, int32_t labelIndex, const TagGrid& grid);
// The same for a label of an alternating pair: only every other grid position becomes a tag,
// starting with a tag when take is set. take is left as the walk ends.
void AddAlternateLabels(int32_t segmentIndex, int32_t labelIndex, Flag& take, const TagGrid& grid);

// The label at (segment, label) of the current base plate; throws when it does not exist.
LabelRecord& LabelAt(int32_t segmentIndex, int32_t labelIndex);

} // namespace project
