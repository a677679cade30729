#pragma once
// The catalogue's support plates (conDatabase only): which fixture code carries which elements of
// which manufacturer. Every value reaches SQL as a bound parameter; a text filter matches anywhere in
// the name.

#include "platform/db/DbRowset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SupportPlates {

struct Filter {
    std::string manufacturer; // empty: every manufacturer
    std::string plateText;    // the support-plate name contains it; empty: no filter
    std::string elementText;  // an element name contains it; empty: no filter
};

struct PlateRow {
    std::optional<int32_t> fixtureId; // nullopt for a Null
    std::string name;
};

struct ElementRow {
    std::string manufacturer;
    std::string element;
};

struct ReportManufacturer {
    std::string name;
    std::vector<std::string> elements;
};

struct ReportPlate {
    int32_t fixtureId = 0;
    std::string name;
    std::vector<ReportManufacturer> manufacturers;
};

// The manufacturers by name.
std::vector<std::string> Manufacturers();
// The support plates (fixture code above 0) carrying an element in the filter, by name, the numbers in
// the names by their value.
std::vector<PlateRow> Plates(const Filter& filter);
// The manufacturers and elements of one fixture code, of the manufacturer and containing the text.
std::vector<ElementRow> Elements(int32_t fixtureId, const std::string& manufacturer,
                                 const std::string& elementText);
// The three levels of the report: plates as Plates, their manufacturers (of the filter's one), and
// their elements (containing the filter's element text).
std::vector<ReportPlate> ReportRows(const Filter& filter);

// LeftOffset, TopOffset of the universal support plate of the plotter or engraver fixture code.
Db::Rowset UniversalPlateOffsets(int32_t fixtureId);
// LeftOffset, TopOffset, Width, Height, VScale, VCount of the universal support plate of the fixture
// code, a plotter's (PlotterFixtureID) or an engraver's (EngraverFixtureID).
Db::Rowset UniversalPlateArea(int32_t fixtureId, bool plotter);

} // namespace SupportPlates
