/*
 * Reads one element's records out of the lines of Import.ini and checks cell references. The
 * reader joins the lines after the header into one text, since a record may run over line ends,
 * and each Next consumes values from it in field order. That text runs to the end of the lines, so
 * the end of the section shows only when a first field begins with "[".
 */
#include "import/CellMapSection.h"

#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/FoldedName.h"
#include "platform/registry/Trimmed.h"

#include <cstdint>
#include <limits>

namespace Import {

namespace {

// The code page the reader is given: the lines are UTF-8 already and are read as bytes.
constexpr int32_t Utf8CodePage = 65001;

std::string BodyAfter(const std::vector<std::string>& lines, const std::string& header, bool& found) {
    std::string body;
    found = false;
    for (const std::string& line : lines) {
        if (found) {
            body += line;
            body += "\r\n";
        } else {
            found = line == header;
        }
    }
    return body;
}

} // namespace

CellPlace ParseCellReference(std::string_view reference) {
    const auto invalid = [&] {
        return AppError(ErrTypeMismatch, "No cell of a worksheet: " + Quoted(reference));
    };
    if (reference.empty())
        throw invalid();
    const char letter = Registry::UpperChar(reference[0]);
    if (letter < 'A' || letter > 'Z')
        throw invalid();
    const std::string_view digits = Registry::TrimmedSpaces(reference.substr(1));
    // At most 7 digits keep the sum below within 32 bits, 9999999 at the largest; the row limit is
    // checked afterwards.
    if (digits.empty() || digits.size() > 7)
        throw invalid();
    int32_t row = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            throw invalid();
        row = row * 10 + (c - '0');
    }
    if (row < 1 || row > 1048576)
        throw invalid();
    // A is column 1, so "c12" gives row 12, column 3.
    return {row, letter - 'A' + 1};
}

// Relies on the declaration order found_, body_, reader_: BodyAfter sets found_ after its default
// was stored, and the reader is made from the finished body_.
CellMapReader::CellMapReader(const std::vector<std::string>& lines, const std::string& elementName)
    : body_(BodyAfter(lines, "[" + elementName + "]", found_)), reader_(body_, Utf8CodePage) {}

CellMapRecord CellMapReader::Next(MarkingFormat& format) {
    CellMapRecord record;
    record.cell = std::string(Registry::TrimmedSpaces(reader_.Bytes()));
    if (record.cell.starts_with('[')) {
        record.kind = CellMapRecord::Kind::SectionEnd;
        return record;
    }
    // Only this one value is consumed; the next call starts right behind it.
    if (record.cell.empty()) {
        record.kind = CellMapRecord::Kind::Empty;
        return record;
    }
    record.fixedText = reader_.Bytes();
    format.LineCount = reader_.Int16();
    format.LinePitch = reader_.Int32();
    // Degrees become tenths, 90 to 900, in 64 bits because 300000000 would give 3000000000, above
    // the 32-bit maximum. A failure here or later leaves the fields already read in format.
    const int64_t rotation = static_cast<int64_t>(reader_.Int32()) * 10;
    if (rotation < std::numeric_limits<int32_t>::min() || rotation > std::numeric_limits<int32_t>::max())
        reader_.Fail(ErrOverflow, "the rotation is out of range");
    format.Rotation = static_cast<int32_t>(rotation);
    format.Margin = reader_.Int32();
    format.Alignment = reader_.Int32();
    format.FontName = std::string(Registry::TrimmedSpaces(reader_.Bytes()));
    format.FontHeight = reader_.Int32();
    format.FontWidth = reader_.Int32();
    format.CharSet = reader_.Int32();
    format.Bold = reader_.Int32();
    format.Italic = reader_.Int32();
    format.Underline = reader_.Int32();
    format.PlotterPen = reader_.Int32();
    format.PlotterSpeed = reader_.Int32();
    format.EngravingTool = reader_.Int32();
    format.EngravingSpeed = reader_.Int32();
    format.RotationSpeed = reader_.Int32();
    format.ImmersionSpeed = reader_.Int32();
    return record;
}

} // namespace Import
