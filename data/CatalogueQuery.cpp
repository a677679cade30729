/*
 * Collects a WHERE clause and its bound values step by step and runs them as one SELECT. The
 * constructor sets the first condition, the chained calls append more with AND, and
 * DistinctValues, Elements and Any give Run their own select list and ending. where_ and params_
 * must grow in the same order, since values meet their question marks by position.
 */
#include "data/CatalogueQuery.h"

#include "data/DataState.h"

#include <array>

namespace Catalogue {

namespace {

// Stands in the order of the enum Column, whose value is the index here: Column::Usr1 is 6, the
// seventh name.
constexpr std::array<std::string_view, 11> ColumnNames{"GrpM", "Grp1", "Grp2", "Grp3", "Grp4", "Grp5",
                                                       "Usr1", "Usr2", "Usr3", "Usr4", "Usr5"};

std::string Qualified(Column column) {
    return "Elements." + std::string(ColumnName(column));
}

} // namespace

std::string_view ColumnName(Column column) {
    return ColumnNames[static_cast<std::size_t>(column)];
}

std::optional<Column> ColumnOfLevel(std::string_view level) {
    for (std::size_t i = 0; i < ColumnNames.size(); ++i) {
        if (ColumnNames[i] == level)
            return static_cast<Column>(i);
    }
    return std::nullopt;
}

ElementQuery::ElementQuery(Source source, std::string deviceType, std::optional<int32_t> fixtureId)
    : source_(source), where_(" WHERE FixtureIDs.DeviceType = ?") {
    params_.push_back(std::move(deviceType));
    if (fixtureId) {
        where_ += " AND FixtureIDs.FixtureID = ?";
        params_.emplace_back(*fixtureId);
    }
}

// An equality test matches no NULL in SQL, so a level without a value needs IsNull instead.
ElementQuery& ElementQuery::Equals(Column column, const std::string& value) {
    where_ += " AND " + Qualified(column) + " = ?";
    params_.push_back(value);
    return *this;
}

ElementQuery& ElementQuery::IsNull(Column column) {
    where_ += " AND " + Qualified(column) + " IS NULL";
    return *this;
}

ElementQuery& ElementQuery::NotNull(Column column) {
    where_ += " AND " + Qualified(column) + " IS NOT NULL";
    return *this;
}

ElementQuery& ElementQuery::Used() {
    where_ += " AND Elements.Use <> 0";
    return *this;
}

// select and order become part of the statement as they are, so they must be fixed text or
// Qualified names; values belong in params_.
Db::Rowset ElementQuery::Run(const std::string& select, const std::string& order) const {
    const Db::Connection& connection = source_ == Source::Catalogue ? conDatabase : conUser;
    return connection.Query(
        "SELECT " + select +
            " FROM Elements INNER JOIN FixtureIDs ON Elements.ElementName = FixtureIDs.ElementName" + where_ +
            order,
        params_);
}

// DISTINCT keeps one row for NULL; a caller that wants filled levels alone chains NotNull first.
std::vector<std::string> ElementQuery::DistinctValues(Column column) const {
    const Db::Rowset rows = Run("DISTINCT " + Qualified(column), " ORDER BY " + Qualified(column));
    std::vector<std::string> values;
    values.reserve(rows.RecordCount());
    for (std::size_t r = 0; r < rows.RecordCount(); ++r)
        values.push_back(Db::ToText(rows.At(r, 0)));
    return values;
}

// An element with two matching fixture rows appears twice, in rowid order; a NULL fixture code
// becomes 0.
std::vector<ElementQuery::Row> ElementQuery::Elements() const {
    const Db::Rowset rows =
        Run("Elements.ElementName, FixtureIDs.FixtureID", " ORDER BY Elements.ElementName, FixtureIDs.rowid");
    std::vector<Row> result;
    result.reserve(rows.RecordCount());
    for (std::size_t r = 0; r < rows.RecordCount(); ++r) {
        const Db::Value& fixture = rows.At(r, 1);
        result.push_back({Db::ToText(rows.At(r, 0)), fixture.IsNull() ? 0 : Db::ToInt32(fixture)});
    }
    return result;
}

bool ElementQuery::Any() const {
    return !Run("1", " LIMIT 1").Empty();
}

} // namespace Catalogue
