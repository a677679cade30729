#pragma once
// Every row of the user's data file, each as its table and its fields, so that a test can tell what
// a step stored: a row that is new, changed or gone afterwards.

#include "data/DataState.h"
#include "platform/db/DbValue.h"

#include <set>
#include <string>
#include <vector>

namespace TestSupport {

inline std::multiset<std::string> UserFileRows() {
    std::multiset<std::string> rows;
    const Db::Rowset tables =
        conUser.Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (std::size_t t = 0; t < tables.RecordCount(); ++t) {
        const std::string table = Db::ToText(tables.At(t, 0));
        const Db::Rowset values = conUser.Query("SELECT * FROM \"" + table + "\"");
        for (std::size_t row = 0; row < values.RecordCount(); ++row) {
            std::string text = table + ":";
            for (std::size_t field = 0; field < values.FieldCount(); ++field)
                text += (field > 0 ? "|" : "") + Db::ToText(values.At(row, field));
            rows.insert(text);
        }
    }
    return rows;
}

// The rows of after that before did not hold, then the rows of before that after holds no more,
// each marked "deleted ": a row changed shows as its new text and its old one deleted.
inline std::vector<std::string> StoredSince(const std::multiset<std::string>& before,
                                            const std::multiset<std::string>& after) {
    std::vector<std::string> stored;
    std::multiset<std::string> left = before;
    for (const std::string& row : after) {
        const auto found = left.find(row);
        if (found == left.end())
            stored.push_back(row);
        else
            left.erase(found);
    }
    for (const std::string& row : left)
        stored.push_back("deleted " + row);
    return stored;
}

} // namespace TestSupport
