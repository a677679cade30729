#pragma once
// The element sections of Import.ini that map a workbook's cells onto an element's markings. No Qt.
//
// The section's header is "[" element name "]" exactly. Its records follow in marking order, each 20
// values in the sequential-input syntax of the exchange files (ExchangeValueReader.h): commas
// separate them, a quoted value keeps commas and blanks, and a record short of values takes the rest
// from the next line. Field 1 names the cell (one column letter and the row, "B5"), field 2 a fixed
// text that wins over the cell, fields 3 to 20 the marking format in the order of the keys of
// "[MARKINGPARAMETER]", here with the line pitch in micrometres as it stands and the rotation in
// degrees.

#include "data/MarkingFormats.h"
#include "projectfiles/ExchangeValueReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Import {

// A cell of a worksheet, absolute and 1-based.
struct CellPlace {
    int32_t row = 0;
    int32_t column = 0;
};

// One column letter (A to Z, either case) and a row number of a worksheet; throws AppError for
// anything else ("AB5" reads "B5" as the row).
CellPlace ParseCellReference(std::string_view reference);

struct CellMapRecord {
    enum class Kind {
        Filled,    // a record: the cell or the fixed text, and the format
        Empty,     // an empty first field: nothing written, the marking used up
        SectionEnd // the first field begins with "[": the next section's header
    };
    Kind kind = Kind::Filled;
    std::string cell;      // field 1, trimmed
    std::string fixedText; // field 2 as read (UTF-8)
};

class CellMapReader {
public:
    // The lines of Import.ini (UTF-8); the records start after the first line that is the header.
    CellMapReader(const std::vector<std::string>& lines, const std::string& elementName);
    // The header was found.
    bool Found() const { return found_; }
    // No further record: no header, or the lines are used up.
    bool AtEnd() const { return !found_ || reader_.AtEnd(); }
    // The next record; a filled one writes fields 3 to 20 into format, whose other fields (text origin,
    // display sizes) stay as they are. Throws AppError (an ExchangeFile::ValueError) when the lines end
    // inside a record or a number field is no whole number of its field's range.
    CellMapRecord Next(MarkingFormat& format);

private:
    bool found_ = false; // set while body_ is made
    std::string body_;
    ExchangeFile::ValueReader reader_;
};

} // namespace Import
