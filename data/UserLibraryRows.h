#pragma once
// The user library's folders (conUser): the user elements stand in a tree of up to five folder
// levels, the columns Usr1 to Usr5 of Elements. A folder is named by its path, the folder names of
// its levels. Column names come only from the element query's fixed list; every value is bound.

#include "data/CatalogueQuery.h"
#include "platform/db/DbRowset.h"
#include "platform/db/DbValue.h"

#include <string>
#include <vector>

namespace UserLibraryRows {

// One level of a folder's path: the level's column and the folder's name.
struct FolderStep {
    Catalogue::Column column;
    std::string name;
};
// A folder's path, its own level first, then each level above it up to the first.
using FolderPath = std::vector<FolderStep>;

// Tells whether the library holds an element.
bool HasElements();
// The distinct names of the folders in the column below the folder, by name.
Db::Rowset Folders(Catalogue::Column column, const FolderPath& folder);
// ElementName of the elements in the folder itself, by name: those with no folder in the column of
// the next level, when there is one.
Db::Rowset Elements(const FolderPath& folder, const Catalogue::Column* nextLevel);
// Tells whether the folder name in the column stands only under that parent name in its column.
bool OnlyUnder(Catalogue::Column column, const std::string& name, Catalogue::Column parentColumn,
               const std::string& parentName);
// Renames the folders of the column named oldName below the parent folder to newName.
void RenameFolder(Catalogue::Column column, const std::string& newName, const std::string& oldName,
                  const FolderPath& parent);
// Moves the element into the folders of levels 1 to 5 (a Null for no folder).
void MoveElement(const std::string& elementName, Db::Params folders);
// DeviceType of the element's first fixture row.
Db::Rowset FirstDeviceType(const std::string& elementName);

} // namespace UserLibraryRows
