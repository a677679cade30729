/*
 * Builds the SQL that moves an element's rows between a database and an exchange file, driven by
 * the Sections table. Reading picks one of three query forms, depending on whether the section
 * names the element itself and whether the source is the catalogue. Writing uses the same column
 * list, so a row read by SectionRows has its values in the order InsertSectionRow needs.
 */
#include "data/ExchangeRows.h"

#include "data/ExchangeSections.h"

#include <string_view>

namespace ExchangeRows {

using ExchangeFile::Section;
using ExchangeFile::Sections;

namespace {

// The names of the element's labels, as a subquery on the element name.
constexpr std::string_view CatalogueLabels = "SELECT LabelName FROM ElementLabels WHERE ElementName = ?";
// A user label belongs to the element when the part after its first backslash, or the whole name
// without one, is the element's name.
constexpr std::string_view UserLabels =
    "SELECT LabelName FROM Labels WHERE CASE WHEN instr(LabelName, '\\') > 0 "
    "THEN substr(LabelName, instr(LabelName, '\\') + 1) ELSE LabelName END = ? COLLATE NOCASE";

// Each query has exactly one placeholder, the element name. An index outside Sections makes at()
// throw.
std::string SectionQuery(std::size_t index, bool catalogue) {
    const Section& section = Sections.at(index);
    const std::string columns(section.columns);
    const std::string table(section.table);
    // The catalogue's fixture rows name a base plate, not its type, so the type is joined in. The
    // columns must keep the order of the section's list.
    if (index == ExchangeFile::FixtureIDsSection && catalogue)
        return "SELECT f.DeviceType, b.BasePlateType, f.ElementName, f.FixtureID FROM FixtureIDs AS f "
               "INNER JOIN BasePlates AS b ON b.BasePlateName = f.BasePlateName WHERE f.ElementName = ? "
               "ORDER BY f.rowid";
    // ElementLabels has both name columns and is read here, by element; the label subquery serves
    // sections without an element column.
    if (section.elementNameColumn >= 0)
        return "SELECT " + columns + " FROM " + table + " WHERE ElementName = ? ORDER BY rowid";
    const std::string labels(catalogue ? CatalogueLabels : UserLabels);
    return "SELECT " + columns + " FROM " + table + " WHERE LabelName IN (" + labels + ") ORDER BY rowid";
}

} // namespace

Db::Rowset SectionRows(const Db::Connection& connection, std::size_t section, bool catalogue,
                       const std::string& elementName) {
    return connection.Query(SectionQuery(section, catalogue), {elementName});
}

// The placeholders follow the number of values, three giving "?, ?, ?", so the caller must supply
// one value for each column of the section.
void InsertSectionRow(Db::Connection& user, std::size_t index, const Db::Params& values) {
    const Section& section = Sections.at(index);
    std::string placeholders;
    for (std::size_t i = 0; i < values.size(); ++i)
        placeholders += i == 0 ? "?" : ", ?";
    user.Execute("INSERT INTO " + std::string(section.table) + " (" + std::string(section.columns) +
                     ") VALUES (" + placeholders + ")",
                 values);
}

bool HasUserElement(const Db::Connection& user, const std::string& elementName) {
    return !user.Query("SELECT ElementName FROM Elements WHERE ElementName = ?", {elementName}).Empty();
}

void InsertUserElement(Db::Connection& user, const std::string& elementName) {
    user.Execute("INSERT INTO Elements (ElementName, Usr0, Usr1, Usr2, Usr3, Usr4, Usr5, Designed) "
                 "VALUES (?, NULL, NULL, NULL, NULL, NULL, NULL, ?)",
                 {elementName, true});
}

} // namespace ExchangeRows
