#pragma once
// The engraver's tool information: its two-character reply code decides whether an engrave run or a
// test plot may start ("G1" and "G3" a run, "G4" a test plot; "G0" neither; any other reply, such as
// "P0" of a firmware that cannot tell, blocks nothing).

#include <cstdint>
#include <string>

namespace EngraveProject {

// What asks for the reply.
enum class ToolReplyUse { Run, TestPlot, Load };

// The message key that refuses the use, or "" when the reply lets it go on.
std::string ToolReplyRefusal(const std::string& reply, ToolReplyUse use);
// The status text key of a test plot the reply allows ("msg151" for "G4"), else "".
std::string TestPlotNotice(const std::string& reply);

// GetToolinfo into LastPlotterResult and reply (its first two characters); the library's result.
int32_t ReadToolInfo(std::string& reply);

// The type filter with which a test plot chooses its device: 10 "Engraver E2", 9 "Rizavura D3",
// 8 "Engraver E4", else 0.
int32_t TestPlotTypeFilter(const std::string& deviceType);

} // namespace EngraveProject
