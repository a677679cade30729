#include "model/OutputFlags.h"

std::vector<std::vector<LabelOutputFlags>> OutputFlagTable;
