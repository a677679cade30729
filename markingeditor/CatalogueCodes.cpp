#include "markingeditor/CatalogueCodes.h"

#include "data/DataState.h"
#include "platform/error/AppError.h"

namespace MarkingEditorRules {

namespace {

// The first of the names that is a column of the table, spelt as the table spells it; "" when none is.
std::string FirstColumn(std::string_view table, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const Db::Rowset rows =
            conDatabase.Query("SELECT name FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE",
                              {std::string(table), name});
        if (!rows.Empty())
            return rows.At(0, 0).Text();
    }
    return {};
}

} // namespace

std::vector<uint8_t> CatalogueCodes(Db::SqlText table, const std::vector<std::string>& columns) {
    const std::string column = FirstColumn(table.View(), columns);
    if (column.empty())
        throw AppError(ErrDatabase, "no such column: " + columns.front());
    const std::string sql = "SELECT Ascii FROM " + std::string(table.View()) + " WHERE " +
                            std::string(Db::SqlText::Name(column).View()) + " <> 0 ORDER BY Ascii";
    const Db::Rowset rows = conDatabase.Query(sql);
    std::vector<uint8_t> codes;
    for (size_t r = 0; r < rows.RecordCount(); ++r) {
        const int32_t code = Db::ToInt32(rows.At(r, 0));
        if (code > 0 && code <= 0xFF)
            codes.push_back(static_cast<uint8_t>(code));
    }
    return codes;
}

} // namespace MarkingEditorRules
