#pragma once
// The one query builder of the element catalogue and the user library: the elements of the current
// device type in the catalogue (Elements joined with FixtureIDs in conDatabase) or in the user file
// (the same tables in conUser), narrowed by a fixture code, by equal or empty level columns and, in
// the catalogue, by the Use flag. Column names come only from the fixed list below; every value is
// bound.

#include "platform/db/DbRowset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Catalogue {

enum class Source { Catalogue, User };

// The level columns: the manufacturer, the five catalogue groups and the five user folders.
enum class Column { GrpM, Grp1, Grp2, Grp3, Grp4, Grp5, Usr1, Usr2, Usr3, Usr4, Usr5 };

std::string_view ColumnName(Column column);
// The column of a level name ("GrpM", "Grp1" to "Grp5", "Usr1" to "Usr5"); nullopt for any other.
std::optional<Column> ColumnOfLevel(std::string_view level);

class ElementQuery {
public:
    // The elements with a FixtureIDs row of the device type; with a fixture code only its rows.
    ElementQuery(Source source, std::string deviceType, std::optional<int32_t> fixtureId);

    ElementQuery& Equals(Column column, const std::string& value);
    ElementQuery& IsNull(Column column);
    ElementQuery& NotNull(Column column);
    // Elements.Use <> 0 (catalogue only).
    ElementQuery& Used();

    // The distinct values of the column, in ascending order.
    std::vector<std::string> DistinctValues(Column column) const;
    // The name and fixture code of each matching FixtureIDs row, by element name.
    struct Row {
        std::string elementName;
        int32_t fixtureId = 0;
    };
    std::vector<Row> Elements() const;
    // At least one row matches.
    bool Any() const;

private:
    Db::Rowset Run(const std::string& select, const std::string& order) const;
    Source source_;
    std::string where_;
    Db::Params params_;
};

} // namespace Catalogue
