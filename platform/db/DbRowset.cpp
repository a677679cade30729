/*
 * Serves a finished query result from one flat vector of values. Access by name is resolved to a
 * field index first, and access through a Row ends in the same bounds-checked At(). A Row only
 * refers to its rowset, so the rowset must outlive it.
 */
#include "platform/db/DbRowset.h"

#include "platform/error/AppError.h"

#include <strings.h>

namespace Db {

Rowset::Rowset(std::vector<std::string> fieldNames, std::vector<Value> values)
    : fieldNames_(std::move(fieldNames)), values_(std::move(values)) {}

std::optional<std::size_t> Rowset::FieldIndex(std::string_view name) const {
    // Sizes are compared first because strncasecmp alone would let "Id" match the start of
    // "IdParent".
    for (std::size_t i = 0; i < fieldNames_.size(); ++i)
        if (fieldNames_[i].size() == name.size() &&
            strncasecmp(fieldNames_[i].data(), name.data(), name.size()) == 0)
            return i;
    return std::nullopt;
}

Rowset::Row Rowset::operator[](std::size_t row) const {
    if (row >= RecordCount())
        throw AppError(ErrSubscriptOutOfRange, "No current record");
    return Row(*this, row);
}

const Value& Rowset::At(std::size_t row, std::size_t field) const {
    if (row >= RecordCount() || field >= FieldCount())
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
    // With 3 fields, row 2 and field 1 give index 2 * 3 + 1 = 7.
    return values_[row * FieldCount() + field];
}

const Value& Rowset::At(std::size_t row, std::string_view field) const {
    const auto index = FieldIndex(field);
    if (!index)
        throw AppError(ErrSubscriptOutOfRange, "Item not found in this collection: " + std::string(field));
    return At(row, *index);
}

const Value& Rowset::Row::operator[](std::size_t field) const {
    return rowset_.At(row_, field);
}

const Value& Rowset::Row::operator[](std::string_view field) const {
    return rowset_.At(row_, field);
}

} // namespace Db
