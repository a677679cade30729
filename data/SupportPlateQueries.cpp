/*
 * Reads the support plates and the elements they carry from the catalogue, and orders both for
 * lists and for the report. A filter becomes SQL conditions with their values, the joined tables
 * give one row per match, and the rows are copied into plain structs. ReportRows builds on Plates
 * and Elements, running one Elements query for each plate. The functions share no state but
 * conDatabase, so they can be called in any order.
 */
#include "data/SupportPlateQueries.h"

#include "data/DataState.h"
#include "platform/db/SqlText.h"
#include "platform/registry/FoldedName.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace SupportPlates {

namespace {

// Inner joins drop a manufacturer without elements and an element without a fixture code. Each
// piece starts with a space because the pieces are strung together directly behind a select list.
constexpr std::string_view kThreeTables =
    " FROM Manufacturer"
    " INNER JOIN Elements ON Manufacturer.ManufacturerName = Elements.GrpM"
    " INNER JOIN FixtureIDs ON Elements.ElementName = FixtureIDs.ElementName";
// Kept apart because only Plates needs the plate name. Elements does without it, so it also finds
// the elements of a fixture code that has no row in SupportPlates.
constexpr std::string_view kSupportPlates =
    " INNER JOIN SupportPlates ON FixtureIDs.FixtureID = SupportPlates.FixtureID";

// The conditions of a filter, appended with their values.
struct Conditions {
    // The nth question mark in sql takes the nth entry of values, so both must grow together and
    // in the same order.
    std::string sql;
    Db::Params values;

    void Add(const char* condition, const std::string& value) {
        sql += condition;
        values.emplace_back(value);
    }
};

// An empty filter text adds neither condition nor value. With manufacturer "A", no plate text and
// element text "x", two conditions follow the fixed one and the values are "A", "x". The plate
// text condition names SupportPlates, so the statement must also join kSupportPlates.
Conditions PlateConditions(const Filter& filter) {
    Conditions conditions;
    conditions.sql = " WHERE FixtureIDs.FixtureID > 0";
    if (!filter.manufacturer.empty()) {
        conditions.Add(" AND Manufacturer.ManufacturerName = ?", filter.manufacturer);
    }
    if (!filter.plateText.empty()) {
        conditions.Add(" AND SupportPlates.SupportPlateName LIKE '%' || ? || '%'", filter.plateText);
    }
    if (!filter.elementText.empty()) {
        conditions.Add(" AND Elements.ElementName LIKE '%' || ? || '%'", filter.elementText);
    }
    return conditions;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the run of digits that starts at from.
std::size_t DigitsEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && IsDigit(text[from]))
        ++from;
    return from;
}

// Names as a reader orders them: a run of digits by its value ("Support plate 48" before "Support plate
// 128"), every other character without regard to case, as the catalogue compares names.
bool NameBefore(std::string_view a, std::string_view b) {
    // Two positions are kept because runs of equal value can differ in length: after "007" against
    // "7" they stand at 3 and 1.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::size_t endA = DigitsEnd(a, i);
            const std::size_t endB = DigitsEnd(b, j);
            // Leading zeros are skipped, but the last digit stays, so "000" still compares as "0".
            while (i + 1 < endA && a[i] == '0')
                ++i;
            while (j + 1 < endB && b[j] == '0')
                ++j;
            // Without leading zeros the longer run is the larger number: 48 has two digits, 128
            // has three, so 48 comes first. Runs of equal length compare as text. Nothing is
            // converted to an integer, so a run of any length cannot overflow.
            if (endA - i != endB - j)
                return endA - i < endB - j;
            if (const int order = a.substr(i, endA - i).compare(b.substr(j, endB - j)); order != 0)
                return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        if (const char x = Registry::FoldedChar(a[i]), y = Registry::FoldedChar(b[j]); x != y)
            return x < y;
        ++i;
        ++j;
    }
    // One name is used up here, so the one with less left comes first: "Plate" before "Plate 2".
    // Names that are equal to the end give false both ways, as sorting requires.
    return a.size() - i < b.size() - j;
}

// A Null becomes an empty string, so callers cannot tell it from an empty name.
std::string Text(const Db::Value& value) {
    return value.IsNull() ? std::string() : Db::ToText(value);
}

} // namespace

std::vector<std::string> Manufacturers() {
    std::vector<std::string> names;
    const Db::Rowset rows =
        conDatabase.Query("SELECT ManufacturerName FROM Manufacturer ORDER BY ManufacturerName");
    for (std::size_t r = 0; r < rows.RecordCount(); ++r) {
        names.push_back(Text(rows.At(r, 0)));
    }
    return names;
}

// The joins yield a row for each element on a plate, so DISTINCT is what reduces a plate with 30
// matching elements to one row.
std::vector<PlateRow> Plates(const Filter& filter) {
    const Conditions conditions = PlateConditions(filter);
    const Db::Rowset rows = conDatabase.Query(
        Db::Statement({"SELECT DISTINCT FixtureIDs.FixtureID, SupportPlates.SupportPlateName", kThreeTables,
                       kSupportPlates, conditions.sql,
                       " ORDER BY SupportPlates.SupportPlateName, FixtureIDs.FixtureID"}),
        conditions.values);
    std::vector<PlateRow> plates;
    for (std::size_t r = 0; r < rows.RecordCount(); ++r) {
        PlateRow plate;
        if (!rows.At(r, 0).IsNull()) {
            plate.fixtureId = Db::ToInt32(rows.At(r, 0));
        }
        plate.name = Text(rows.At(r, 1));
        plates.push_back(std::move(plate));
    }
    // Equal names keep the query's order, by fixture code.
    std::stable_sort(plates.begin(), plates.end(),
                     [](const PlateRow& a, const PlateRow& b) { return NameBefore(a.name, b.name); });
    return plates;
}

std::vector<ElementRow> Elements(int32_t fixtureId, const std::string& manufacturer,
                                 const std::string& elementText) {
    Conditions conditions;
    conditions.sql = " WHERE FixtureIDs.FixtureID = ?";
    // The fixture code must be bound before any Add, since its question mark stands first in the
    // statement.
    conditions.values.emplace_back(fixtureId);
    if (!manufacturer.empty()) {
        conditions.Add(" AND Manufacturer.ManufacturerName = ?", manufacturer);
    }
    if (!elementText.empty()) {
        conditions.Add(" AND Elements.ElementName LIKE '%' || ? || '%'", elementText);
    }
    const Db::Rowset rows = conDatabase.Query(
        Db::Statement({"SELECT DISTINCT Manufacturer.ManufacturerName, Elements.ElementName", kThreeTables,
                       conditions.sql, " ORDER BY Manufacturer.ManufacturerName, Elements.ElementName"}),
        conditions.values);
    std::vector<ElementRow> elements;
    for (std::size_t r = 0; r < rows.RecordCount(); ++r) {
        elements.push_back({Text(rows.At(r, 0)), Text(rows.At(r, 1))});
    }
    return elements;
}

std::vector<ReportPlate> ReportRows(const Filter& filter) {
    std::vector<ReportPlate> report;
    for (const PlateRow& plate : Plates(filter)) {
        if (!plate.fixtureId) {
            continue;
        }
        ReportPlate entry{*plate.fixtureId, plate.name, {}};
        // The manufacturers of the plate (of the filter's one), each with its elements in the text.
        std::map<std::string, std::size_t> positions;
        for (const ElementRow& row : Elements(*plate.fixtureId, filter.manufacturer, filter.elementText)) {
            // The size is taken before the push, so it is the index the new manufacturer will get.
            // Rows (A, x), (A, y), (B, z) put A at 0 with two elements and B at 1 with one. An
            // index stays valid when the vector grows, where a pointer would not.
            const auto [at, added] = positions.emplace(row.manufacturer, entry.manufacturers.size());
            if (added) {
                entry.manufacturers.push_back({row.manufacturer, {}});
            }
            entry.manufacturers[at->second].elements.push_back(row.element);
        }
        report.push_back(std::move(entry));
    }
    // The report lists the plates by their fixture number (48 before 128), whatever their names.
    std::stable_sort(report.begin(), report.end(),
                     [](const ReportPlate& a, const ReportPlate& b) { return a.fixtureId < b.fixtureId; });
    return report;
}

// The code is bound twice, once for each column it may stand in.
Db::Rowset UniversalPlateOffsets(int32_t fixtureId) {
    return conDatabase.Query("SELECT LeftOffset, TopOffset FROM UniversalSupportPlates WHERE "
                             "PlotterFixtureID = ? OR EngraverFixtureID = ?",
                             {fixtureId, fixtureId});
}

Db::Rowset UniversalPlateArea(int32_t fixtureId, bool plotter) {
    // A column name cannot be a bound parameter, so it is picked from two fixed literals; only the
    // code is bound.
    const char* column = plotter ? "PlotterFixtureID" : "EngraverFixtureID";
    return conDatabase.Query(std::string("SELECT LeftOffset, TopOffset, Width, Height, VScale, VCount"
                                         " FROM UniversalSupportPlates WHERE ") +
                                 column + " = ?",
                             {fixtureId});
}

} // namespace SupportPlates
