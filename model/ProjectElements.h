#pragma once
// The new-element command: one catalogue or user element into the current base plate, or into a new
// base plate when the chosen element belongs to another one.

#include <string>

namespace project {

// True when an element was placed. basePlateName is the current base plate's name, or empty from the
// new-base-plate command. While the current base plate came from the fixtures, the device is asked
// for the fixture of the current segment first; otherwise, or when that gives no element, the
// element catalogue is shown.
bool NewElement(const std::string& basePlateName);

} // namespace project
