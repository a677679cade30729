#pragma once
// The decimal numbers of the engrave dialog (immersion speeds in tenths, radii in micrometres, frame
// and pass depths in tenths) show and read their numbers in the user's number format, with one decimal
// at least and every further one they hold. One formatter and one parser, so that what a list shows is
// read back the same way ("1,5" under a German locale is 15 tenths, "1,25" 1250 micrometres).

#include <cstdint>
#include <string>
#include <vector>

namespace EngraveProject {

// value / divisor with one decimal at least ("0.0"): 15 with divisor 10 "1.5", 2000 with 1000 "2.0",
// 1250 with 1000 "1.25".
std::string FormatScaled(int32_t value, int32_t divisor);
// The shown number times factor, rounded half to even. Throws AppError (type mismatch) for a text
// that is no number.
int32_t ParseScaled(const std::string& text, int32_t factor);

// The entries of a list of decimal range texts, each value / divisor.
std::vector<std::string> ScaledEntries(const std::vector<std::string>& range, int32_t divisor);
// The radius list: every value of the range (micrometres) in millimetres, and the labels' common
// radius (micrometres; none when 0 or less) in its place among them when the range lacks it, so that
// the list shows the radius the labels have.
std::vector<std::string> RadiusEntries(const std::vector<std::string>& range, int32_t commonRadius);
// The depths offered for the outline engraving: "0.1" to "2.0" millimetres.
std::vector<std::string> FrameDepthEntries();

} // namespace EngraveProject
