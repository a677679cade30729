#pragma once
// The check of the fixture codes a plotter reports against the segments of the current base plate.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace FixtureCheck {

// The fixture code that stands for "any" on the two base plates that accept it.
inline constexpr int32_t AnyFixture = 65536;
// The code an A3 plotter reports for its first slot, and the older code accepted for it.
inline constexpr int32_t FirstSlotCode = 128;
inline constexpr int32_t OlderFirstSlotCode = 48;

// True for the base plates on which AnyFixture matches without a comparison (exact case).
bool AcceptsAnyFixture(std::string_view basePlateName);

// The indices of the placed segments whose fixture does not match the reported codes: with more
// segments than codes each against the first code; two segments on an A3 plotter against the first
// (48 for 128 too) and the third code; else segment i against code i.
std::vector<int32_t> Mismatches(const BasePlateRecord& plate, const std::vector<int32_t>& fixtures,
                                int32_t typeCode);

// What the dialog shows of a mismatch.
struct MismatchView {
    std::function<void(int32_t segment)> MarkSegment; // its element line in red
    std::function<void()> ShowSegmentsPage;
    std::function<void(const std::string& text, bool withArrow)> ShowStatus;
};

// Reads the open device's codes and checks them. A mismatch is shown (lines, page, "msg091" in the
// status line); with ask the warning "msg091" follows and OK lets the run go on. False when the codes
// could not be read or a mismatch stands.
bool CheckFixtures(bool ask, const MismatchView& view);

} // namespace FixtureCheck
