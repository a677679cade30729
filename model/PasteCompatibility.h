#pragma once
// Whether what lies on the internal clipboard may go where a paste puts it: elements and base plates
// across device types (through the catalogue's alternative device types and base plates), and a
// copied strip against the strip that receives it.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>

namespace Common {

// The base plate every segment of the full-size base plate may be pasted onto within the work area.
inline constexpr const char* FullSizeBasePlate = "TALVO KP/KE FullSize";

// The element on the clipboard into a slot of the current base plate (takeOverAlternative 0), or as
// a new base plate (nonzero: SegmentCopy.BasePlateName may become the first alternative of its base
// plate, and the result is true).
bool CheckElementDeviceType(int16_t takeOverAlternative);
// The base plate on the clipboard into the current project.
bool CheckPlateDeviceType();
// Equal names; otherwise msg025.
bool CheckSameBasePlate(const std::string& copiedBasePlateName, const std::string& currentBasePlateName);
// The target's first tag has the size of the copied strip's first tag; otherwise msg059.
bool CheckSameTagSize(const TagPosition& targetTag);

} // namespace Common

namespace project {

// Every marking of the copied strip fits its text (also a strip without markings).
bool IsStripCopyMatching();

} // namespace project
