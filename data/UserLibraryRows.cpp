/*
 * Lists, renames and refills the folders of the user library. A folder has no row of its own: it
 * exists as long as an element carries its name in a level column, so renaming or moving means
 * updating rows of Elements. ConditionOf turns a path into the conditions shared by the listing
 * and renaming functions.
 */
#include "data/UserLibraryRows.h"

#include "data/DataState.h"

namespace UserLibraryRows {

namespace {

std::string NameOf(Catalogue::Column column) {
    return std::string(Catalogue::ColumnName(column));
}

// "AND <column> = ?" for each level of the path, with the names to bind.
struct PathCondition {
    std::string sql;
    Db::Params params;
};

// The steps "B" in Usr2 and "A" in Usr1 give " AND Usr2 = ? AND Usr1 = ?" with "B", "A" bound. An
// empty path adds nothing, which means the whole library.
PathCondition ConditionOf(const FolderPath& folder) {
    PathCondition path;
    for (const FolderStep& step : folder) {
        path.sql += " AND " + NameOf(step.column) + " = ?";
        path.params.push_back(step.name);
    }
    return path;
}

} // namespace

bool HasElements() {
    return Db::ToInt32(conUser.Query("SELECT COUNT(ElementName) FROM Elements").At(0, 0)) >= 1;
}

Db::Rowset Folders(Catalogue::Column column, const FolderPath& folder) {
    const PathCondition path = ConditionOf(folder);
    const std::string col = NameOf(column);
    return conUser.Query("SELECT DISTINCT " + col + " FROM Elements WHERE " + col + " IS NOT NULL" +
                             path.sql + " ORDER BY " + col,
                         path.params);
}

Db::Rowset Elements(const FolderPath& folder, const Catalogue::Column* nextLevel) {
    const PathCondition path = ConditionOf(folder);
    const std::string empty = nextLevel != nullptr ? " AND " + NameOf(*nextLevel) + " IS NULL" : "";
    // The condition 1 = 1 gives the appended AND parts something to follow, even when there are
    // none.
    return conUser.Query("SELECT ElementName FROM Elements WHERE 1 = 1" + path.sql + empty +
                             " ORDER BY ElementName",
                         path.params);
}

// Looks for a row that contradicts the claim. A Null parent does not count as different, and a
// name that occurs nowhere also gives true.
bool OnlyUnder(Catalogue::Column column, const std::string& name, Catalogue::Column parentColumn,
               const std::string& parentName) {
    const std::string n = NameOf(column);
    const std::string p = NameOf(parentColumn);
    return conUser
        .Query("SELECT DISTINCT " + p + " FROM Elements WHERE " + n + " = ? AND " + p + " <> ?",
               {name, parentName})
        .Empty();
}

void RenameFolder(Catalogue::Column column, const std::string& newName, const std::string& oldName,
                  const FolderPath& parent) {
    const PathCondition ancestors = ConditionOf(parent);
    const std::string col = NameOf(column);
    // The order follows the statement: new name, old name, then the ancestors.
    Db::Params params{newName, oldName};
    params.insert(params.end(), ancestors.params.begin(), ancestors.params.end());
    conUser.Execute("UPDATE Elements SET " + col + " = ? WHERE " + col + " = ?" + ancestors.sql, params);
}

// The caller passes exactly five values, level 1 first; the element name is appended as the sixth.
void MoveElement(const std::string& elementName, Db::Params folders) {
    folders.push_back(elementName);
    conUser.Execute(
        "UPDATE Elements SET Usr1 = ?, Usr2 = ?, Usr3 = ?, Usr4 = ?, Usr5 = ? WHERE ElementName = ?",
        folders);
}

Db::Rowset FirstDeviceType(const std::string& elementName) {
    return conUser.Query("SELECT DeviceType FROM FixtureIDs WHERE ElementName = ? ORDER BY rowid LIMIT 1",
                         {elementName});
}

} // namespace UserLibraryRows
