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

// What a dialog shows of the codes it has read: each reading replaces what the one before showed.
struct MismatchView {
    // The segment's element line: red while its fixture does not match, plain again once it does.
    std::function<void(int32_t segment, bool mismatching)> MarkSegment;
    std::function<void()> ShowSegmentsPage;
    std::function<void(const std::string& text, bool withArrow)> ShowStatus;
    // Every fixture matches: the status line no longer says that they do not (MismatchText).
    std::function<void()> ShowMatch;
};

// The status line's text of a mismatch ("msg091").
std::string MismatchText();

// Shows a reading whose mismatching segments are given: every placed segment's line marked or made
// plain; a mismatch brings the segments page to the front with "msg091" in the status line, and with
// ask the warning "msg091" follows, whose OK accepts it; a match is shown by ShowMatch. True when
// nothing mismatches or the operator accepted.
bool ShowReading(const std::vector<int32_t>& mismatching, bool ask, const MismatchView& view);

// Reads the open device's codes and shows the reading (ShowReading). False when the codes could not
// be read or a mismatch stands.
bool CheckFixtures(bool ask, const MismatchView& view);

} // namespace FixtureCheck
