#pragma once
// The reader of Tfpoints files: the marking data of one device model of the customer firm TAV (the
// model's name, the marker between the lines of a text, the text formats and the identifications).
// The file is read line by line by plain string comparison, not as XML, so its form is stricter
// than XML: one element a line, fixed lines compared exactly, attribute values in double quotes,
// texts taken unchanged from between their tags (no entity decoding, no trimming inside the tags).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Import {

// The fourteen settings of a text format, as the texts of the file.
struct TfpointsFormat {
    std::string FontType;
    std::string FontHeight;
    std::string FontWidth;
    std::string FontStyle;
    std::string FontAlignment;
    std::string AlignmentDistance;
    std::string Orientation;
    std::string LineDistance;
    std::string SizeofPen;
    std::string PlottingSpeed;
    std::string EngravingTool;
    std::string EngravingSpeed;
    std::string RotationSpeed;
    std::string ImmersionSpeed;
    bool operator==(const TfpointsFormat&) const = default;
};

struct TfpointsIdentification {
    std::string Header;
    std::string Branch;
    std::string Label;
    std::string HeaderFormatId;
    std::string BranchFormatId;
    std::string LabelFormatId;
    bool operator==(const TfpointsIdentification&) const = default;
};

struct TfpointsData {
    std::string ModelName;
    std::string NewLineMarker;
    std::vector<TfpointsFormat> Formats;
    std::vector<std::string> FormatIds; // the format_id of each entry of Formats
    std::vector<TfpointsIdentification> Identifications;
    // The index in Formats of the format whose id equals formatId ignoring case.
    std::optional<size_t> FormatIndex(std::string_view formatId) const;
};

// Reads the lines of a Tfpoints file into data (reset first); the first line (the XML declaration) is
// not looked at. True when the file was read up to "</Model>" followed by "</Tfpoints>" and both
// lists were read; lines after "</Tfpoints>" are read by the same rules, and a line that fits none
// then ends the reading without changing the result. A file of the wrong form gives false. Throws
// AppError for the faults of a run-time kind: a "<Model" or "<Format" line without its id
// attribute, a one-line identification without "<Header", two formats of one id.
bool ReadTfpoints(const std::vector<std::string>& lines, TfpointsData& data);

// The line as the reader looks at it: every tab removed, blanks trimmed at both ends.
std::string NormaliseLine(std::string_view line);

// The file's bytes as UTF-8 text: a byte-order mark (UTF-8, UTF-16) wins; else the encoding the
// declaration on the first line names; else UTF-8 when the bytes are valid UTF-8; else the machine's
// ANSI code page. Bytes the encoding lacks are replaced.
std::string TfpointsText(std::string_view bytes, int32_t ansiCodePage);

} // namespace Import
