#pragma once
// Converting an element exchange file of version 4.3 ("Exportdatei Version 4.3") into the current
// format "Export Version 5.0.0010". What the current format holds of the old element is kept: its
// fixtures per device type, its labels with size, counts, pitches, orientation and rotation, and the
// placements of the labels. The result has no engraving parameters, markings, radial markings,
// drillings, shapes or separators. In the old label names "§" stands for the backslash.
//
// The old file:
//   header; element name, base-plate name;
//   fixtures: header (name, count), then a row (element name, device kind, fixture), a second row
//     when the count is 2;
//   labels: header, per label 18 values: name, width, height, 11 unused, rotation, 3 unused;
//   a third section: header, then count whole lines, skipped;
//   a fourth section: header, per label: unused, horizontal and vertical distance, horizontal and
//     vertical count, unused;
//   placements: header, per placement: unused, label name, left, top, orientation.

#include "projectfiles/ExchangeFailure.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ExchangeFile {

struct ConvertOutcome {
    std::optional<std::string> bytes; // the file in the current format; nullopt after a failure
    Failure failure;
};

// An early end, a value that is not the number expected, a label or placement section of no rows,
// or a count the rest of the file cannot hold fails.
ConvertOutcome ConvertExportFile43(std::string_view bytes, int32_t codePage);

} // namespace ExchangeFile
