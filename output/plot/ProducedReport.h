#pragma once
// The word at the end of a plot or engrave run: what the run produced, counted from the output flags
// it ran with.

#include "model/OutputFlags.h"

#include <string>

namespace ProducedReport {

// "texts 2 (1 of them larger than their marking areas), outlines 12": the items produced, each
// from its message text with the count for "*"; the text "msgOutputNothing" when there are none.
std::string ProducedText(const OutputFlags::ProducedItems& items);

// The information "msgOutputDone" with the items the run produced; graphics only when the run had a
// graphic pass.
void ShowProduced(bool withGraphics);

} // namespace ProducedReport
