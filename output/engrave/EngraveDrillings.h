#pragma once
// The drillings of one label in the outline pass: rectangles, round holes and slots by their own
// shape, or, when the label's first item says so, round holes with notches or indents cut as one
// closed path per tag.

#include "output/engrave/OutlinePaths.h"
#include "output/plot/OutputCoordinates.h"

#include <cstddef>

struct LabelRecord;

namespace EngraveProject {

// The flagged drillings of label of segment (entered in mapping). factors: the label's scale
// factors, nullptr without. False after a refused call (the job aborted). Throws AppError for a
// notched drilling whose sizes cannot be computed.
bool EngraveDrillings(std::size_t segment, std::size_t label, const OutputCoordinates::LabelMapping& mapping,
                      const OutputCoordinates::ScaleFactors* factors, const OutputPass::Hooks& hooks);

} // namespace EngraveProject
