#pragma once
// The words at the end of a plot or engrave run: what its passes sent, counted as the library took
// each item, whether the operator stopped it, and the texts the library refused, each named by its
// tag.

#include "output/plot/OutputPass.h"

#include <cstdint>
#include <string>

namespace ProducedReport {

// "texts 2 (1 of them larger than their marking areas), outlines 12": the items sent, each from its
// message text with the count for "*"; the text "msgOutputNothing" when there are none.
std::string ProducedText(const OutputPass::SentItems& items);

// Where a refused text stands, as the operator finds it: "tag 3 of label 1 of "KT 10x5 tag" in
// segment 1" (tags, labels and segments counted from 1; the label named only where the element has
// more than one).
std::string TextPlace(const OutputPass::RefusedText& place);

// The status line of a refused text: its place and the library's reason for the code.
std::string RefusalText(const OutputPass::RefusedText& place, int32_t code);

// The box at the end of a run whose dialog closes: done, or stopped, with what went out; with
// refused texts a problem box that names them.
void ShowEnd(const OutputPass::RunReport& report);

// The status line of a run stopped during a pass, whose dialog stays open: that it was stopped, what
// went out and where the last text stands, and that OK starts it again from the beginning.
std::string StoppedStatus(const OutputPass::RunReport& report);

// The same for a run that a failed library call ended part-way: that the output did not go out
// whole, what went out before the failure and where the last text stands.
std::string FailedStatus(const OutputPass::RunReport& report);

// The status line of a run whose items all went out but whose job's end the device did not take:
// that, and what went out.
std::string EndNotTakenStatus(const OutputPass::RunReport& report);

} // namespace ProducedReport
