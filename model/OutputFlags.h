#pragma once
// The output flags: for every label of every segment of the current base plate, which tags and items
// the next plot, engrave or print run produces. The output dialogs set them before each run; the
// output previews of the marking view read them and never write them.

#include "data/ProjectRecords.h"

#include <vector>

struct LabelOutputFlags {
    std::vector<Flag> Tags;           // one per TagPosition: cut or draw this tag's frame
    std::vector<Flag> Markings;       // one per entry of the label's Markings
    std::vector<Flag> RadialMarkings; // one per entry of the label's RadialMarkings
    std::vector<Flag> Shapes;
    std::vector<Flag> Separators;
    std::vector<Flag> Drillings;
    bool operator==(const LabelOutputFlags&) const = default;
};

// Indexed [segment][label] over the current base plate.
extern std::vector<std::vector<LabelOutputFlags>> OutputFlagTable;
