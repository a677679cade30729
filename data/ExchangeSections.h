#pragma once
// The sections of an element exchange file "Export Version 5.0.0010", in the one order they stand
// in: the table each one's rows come from and go to, its columns in the file's order, and the kind
// of each value. The writer and the import share this table; data/ExchangeRows reads and writes the
// rows of its tables.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ExchangeFile {

inline constexpr std::string_view Header50 = "Export Version 5.0.0010";
inline constexpr std::string_view Header43 = "Exportdatei Version 4.3";

// The import reads a section's row count as a 16-bit number.
inline constexpr int32_t MaxSectionRows = 32767;

// The most characters of a text column of the user file: an element name, a label name (the label's
// own name, a backslash and the element's), and a text column of no stated width (a Jet text
// column's). The engraving material and tool take 50, a radial marking's label name 100.
inline constexpr uint16_t ElementNameWidth = 100;
inline constexpr uint16_t LabelNameWidth = 201;
inline constexpr uint16_t TextWidth = 255;

// The kind of one value: T text, E text stored as null when empty, N a 32-bit number, S a 16-bit one.
struct Section {
    std::string_view table;
    std::string_view columns; // "LabelName, MarkingNo, [Left], ..."
    std::string_view kinds;   // one letter a column
    int elementNameColumn;    // -1: none
    int labelNameColumn;      // -1: none
    // The most characters of each text column, in column order; 0 for a number column.
    std::array<uint16_t, 12> widths;
};

inline constexpr std::array<Section, 9> Sections{{
    {"EngravingParameter",
     "ElementName, EngravingMaterial, ToolType, ImmersionDepth, FrameImmersionDepth",
     "TTENN",
     0,
     -1,
     {ElementNameWidth, 50, 50}},
    {"FixtureIDs",
     "DeviceType, BasePlateType, ElementName, FixtureID",
     "TTTN",
     2,
     -1,
     {TextWidth, TextWidth, ElementNameWidth}},
    {"Labels",
     "LabelName, LabelType, Width, Height, HCount, VCount, HDistance, VDistance, Orientation, Rotation, "
     "Radius, "
     "FrameType",
     "TTNNNNNNNNNS",
     -1,
     0,
     {LabelNameWidth, TextWidth}},
    {"Markings", "LabelName, MarkingNo, [Left], [Top], Width, Height", "TNNNNN", -1, 0, {LabelNameWidth}},
    {"RadialMarkings",
     "LabelName, MarkingNo, CenterX, CenterY, InnerRadius, OuterRadius, DegreesBegin, DegreesEnd",
     "TNNNNNNN",
     -1,
     0,
     {100}},
    {"Drillings",
     "LabelName, DrillingNo, [Left], [Top], Width, Height, FrameType",
     "TNNNNNS",
     -1,
     0,
     {LabelNameWidth}},
    {"Shapes",
     "LabelName, ShapeNo, [Left], [Top], Width, Height, FrameType",
     "TNNNNNS",
     -1,
     0,
     {LabelNameWidth}},
    {"Separators",
     "LabelName, SeparatorNo, [Left], [Top], [Right], [Bottom]",
     "TNNNNN",
     -1,
     0,
     {LabelNameWidth}},
    {"ElementLabels",
     "ElementName, LabelName, [Left], [Top]",
     "TTNN",
     0,
     1,
     {ElementNameWidth, LabelNameWidth}},
}};

inline constexpr std::size_t EngravingParameterSection = 0;
inline constexpr std::size_t FixtureIDsSection = 1;
inline constexpr std::size_t LabelsSection = 2;
inline constexpr std::size_t ElementLabelsSection = 8;

} // namespace ExchangeFile
