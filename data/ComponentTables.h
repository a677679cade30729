#pragma once
// The component tables of a label in the catalogue and the user file: the name of each and its
// columns after LabelName, and the statements on one label's rows built from them.

#include <string>
#include <string_view>

namespace Database {

struct ComponentTable {
    std::string_view name;
    std::string_view columns; // after LabelName, the number column first
    int columnCount;
};

inline constexpr ComponentTable MarkingsTable{"Markings", "MarkingNo, [Left], [Top], Width, Height", 5};
inline constexpr ComponentTable RadialMarkingsTable{
    "RadialMarkings", "MarkingNo, CenterX, CenterY, InnerRadius, OuterRadius, DegreesBegin, DegreesEnd", 7};
inline constexpr ComponentTable ShapesTable{"Shapes", "ShapeNo, [Left], [Top], Width, Height, FrameType", 6};
inline constexpr ComponentTable SeparatorsTable{"Separators", "SeparatorNo, [Left], [Top], [Right], [Bottom]",
                                                5};
inline constexpr ComponentTable DrillingsTable{"Drillings",
                                               "DrillingNo, [Left], [Top], Width, Height, FrameType", 6};

// SELECT <columns> FROM <table> WHERE LabelName = ?
std::string SelectComponents(const ComponentTable& table);
// INSERT INTO <table> (LabelName, <columns>) VALUES (?, ...): one row, the label name first.
std::string InsertComponent(const ComponentTable& table);
// Copies the rows of one label (the second parameter) under another name (the first), within a file.
std::string CopyComponents(const ComponentTable& table);
// Copies the rows of one label from the table of the attached schema into the file's own table.
std::string CopyComponentsFrom(const ComponentTable& table, std::string_view schema);

} // namespace Database
