#include "markingeditor/CatalogueCodes.h"

#include "data/DataState.h"
#include "data/FontRows.h"
#include "platform/error/AppError.h"

namespace MarkingEditorRules {

namespace {

// The first of the names that is a column of the table, spelt as the table spells it; "" when none is.
std::string FirstColumn(Db::SqlText table, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::string column = FontRows::ColumnOf(table, name);
        if (!column.empty())
            return column;
    }
    return {};
}

} // namespace

std::vector<uint8_t> CatalogueCodes(Db::SqlText table, const std::vector<std::string>& columns) {
    const std::string column = FirstColumn(table, columns);
    if (column.empty())
        throw AppError(ErrDatabase, "no such column: " + columns.front());
    const Db::Rowset rows = FontRows::MarkedCodes(table, column);
    std::vector<uint8_t> codes;
    for (size_t r = 0; r < rows.RecordCount(); ++r) {
        const int32_t code = Db::ToInt32(rows.At(r, 0));
        if (code > 0 && code <= 0xFF)
            codes.push_back(static_cast<uint8_t>(code));
    }
    return codes;
}

} // namespace MarkingEditorRules
